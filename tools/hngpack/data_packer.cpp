// The packer: greedy longest matches over hash chains of four-byte prefixes, the marker being
// the byte value the file uses least, so that literal markers (two bytes each) are rare.
#include "data_packer.h"

#include <array>
#include <cstring>

#include "platform/archive_format.h"

namespace {

constexpr int kByteValues = 256;
constexpr int kHashBits = 20;
constexpr uint32_t kHashMultiplier = 2654435761u;   // Knuth's multiplicative hash
constexpr int kMaxChainSteps = 64;                  // match candidates tried per position
constexpr int32_t kNoPosition = -1;
constexpr int kByteBits = 8;
constexpr size_t kMarkerAndCode = 2;   // every reference starts with the marker and its code
constexpr int kU32 = 4;

uint8_t LeastUsedByte(const uint8_t* data, size_t size) {
    std::array<size_t, kByteValues> counts = {};
    for (size_t i = 0; i < size; ++i) ++counts[data[i]];
    int least = 0;
    for (int v = 1; v < kByteValues; ++v) {
        if (counts[v] < counts[least]) least = v;
    }
    return static_cast<uint8_t>(least);
}

uint32_t HashAt(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return (v * kHashMultiplier) >> (32 - kHashBits);
}

int DistanceBytes(size_t distance) {
    const size_t field = distance - 1;
    int bytes = 1;
    while (bytes < kMaxDistanceBytes && (field >> (kByteBits * bytes)) != 0) ++bytes;
    return bytes;
}

// Bytes a back-reference takes in the stream.
size_t ReferenceCost(size_t length, size_t distance) {
    const bool longLength = length - kMinBackReference >= static_cast<size_t>(kShortLengthLimit);
    return kMarkerAndCode + (longLength ? 1 : 0) + static_cast<size_t>(DistanceBytes(distance));
}

struct Match {
    size_t length = 0;
    size_t distance = 0;
};

class Matcher {
public:
    Matcher(const uint8_t* data, size_t size)
        : data_(data), size_(size), head_(size_t{1} << kHashBits, kNoPosition), prev_(size, kNoPosition) {}

    // Adds position i to the chains (it must leave room for a four-byte prefix).
    void Insert(size_t i) {
        if (i + kMinBackReference > size_) return;
        const uint32_t h = HashAt(data_ + i);
        prev_[i] = head_[h];
        head_[h] = static_cast<int32_t>(i);
    }

    Match Longest(size_t i) const {
        Match best;
        if (i + kMinBackReference > size_) return best;
        const size_t limit = std::min<size_t>(kMaxBackReference, size_ - i);
        int32_t candidate = head_[HashAt(data_ + i)];
        for (int step = 0; step < kMaxChainSteps && candidate != kNoPosition; ++step) {
            const size_t from = static_cast<size_t>(candidate);
            if (i - from > kMaxDistance) break;
            size_t n = 0;
            while (n < limit && data_[from + n] == data_[i + n]) ++n;
            if (n > best.length) best = {n, i - from};   // the chain runs nearest first
            if (n == limit) break;
            candidate = prev_[from];
        }
        return best;
    }

private:
    const uint8_t* data_;
    size_t size_;
    std::vector<int32_t> head_;
    std::vector<int32_t> prev_;
};

void PutLiteral(std::vector<uint8_t>& out, uint8_t byte, uint8_t marker) {
    out.push_back(byte);
    if (byte == marker) out.push_back(marker);
}

void PutReference(std::vector<uint8_t>& out, const Match& m, uint8_t marker) {
    const size_t length = m.length - kMinBackReference;
    const int distanceBytes = DistanceBytes(m.distance);
    const bool longLength = length >= static_cast<size_t>(kShortLengthLimit);
    uint32_t code = static_cast<uint32_t>((length % kShortLengthLimit) << kCodeLengthShift) |
                    (longLength ? kCodeLongLength : 0u) | static_cast<uint32_t>(distanceBytes - 1);
    // The unpacker takes one off any code above the marker, so codes from the marker up move up
    // one; the highest code (0xFE: a distance field is never four bytes) still fits a byte.
    if (code >= marker) ++code;
    out.push_back(marker);
    out.push_back(static_cast<uint8_t>(code));
    if (longLength) out.push_back(static_cast<uint8_t>(length >> kLengthByteShift));
    const size_t field = m.distance - 1;
    for (int b = 0; b < distanceBytes; ++b) out.push_back(static_cast<uint8_t>(field >> (kByteBits * b)));
}

// What the bytes would cost as literals.
size_t LiteralCost(const uint8_t* p, size_t length, uint8_t marker) {
    size_t cost = 0;
    for (size_t i = 0; i < length; ++i) cost += p[i] == marker ? 2 : 1;
    return cost;
}

void PutLe32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int b = 0; b < kU32; ++b) out[at + b] = static_cast<uint8_t>(value >> (kByteBits * b));
}

}  // namespace

std::vector<uint8_t> PackData(const uint8_t* data, size_t size) {
    const uint8_t marker = LeastUsedByte(data, size);
    std::vector<uint8_t> out(kPackedHeadBytes, 0);
    out[kPackedHeadMarker] = marker;
    Matcher matcher(data, size);
    size_t i = 0;
    while (i < size) {
        const Match m = matcher.Longest(i);
        if (m.length >= static_cast<size_t>(kMinBackReference) &&
            ReferenceCost(m.length, m.distance) < LiteralCost(data + i, m.length, marker)) {
            PutReference(out, m, marker);
            for (size_t k = 0; k < m.length; ++k) matcher.Insert(i + k);
            i += m.length;
            continue;
        }
        PutLiteral(out, data[i], marker);
        matcher.Insert(i);
        ++i;
    }
    PutLe32(out, kPackedHeadUnpacked, static_cast<uint32_t>(size));
    PutLe32(out, kPackedHeadPacked, static_cast<uint32_t>(out.size()));
    return out;
}
