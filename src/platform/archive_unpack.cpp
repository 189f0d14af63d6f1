// The unpacker: see archive_unpack.h.
#include "archive_unpack.h"

#include "archive_format.h"

namespace {

constexpr int kByteBits = 8;

// A back-reference as its code gives it.
struct BackReference {
    size_t length = 0;
    size_t distance = 0;
};

// Reads the code's length and distance fields from `in`, advancing it; false when they run past
// `end` or name a distance field wider than three bytes.
bool ReadBackReference(uint8_t code, uint8_t marker, const uint8_t*& in, const uint8_t* end, BackReference& ref) {
    if (code > marker) --code;
    size_t length = code >> kCodeLengthShift;
    if (code & kCodeLongLength) {
        if (in == end) return false;
        length |= static_cast<size_t>(*in++) << kLengthByteShift;
    }
    const int distanceBytes = (code & kCodeDistanceBytesMask) + 1;
    if (distanceBytes > kMaxDistanceBytes || end - in < distanceBytes) return false;
    size_t distance = 0;
    for (int i = 0; i < distanceBytes; ++i) distance |= static_cast<size_t>(*in++) << (kByteBits * i);
    ref.length = length + kMinBackReference;
    ref.distance = distance + 1;
    return true;
}

}  // namespace

bool ReadPackedHead(const uint8_t* data, size_t size, PackedHead& head) {
    if (size < kPackedHeadBytes) return false;
    head.unpacked = Le32At(data + kPackedHeadUnpacked);
    head.packed = Le32At(data + kPackedHeadPacked);
    head.marker = data[kPackedHeadMarker];
    return true;
}

uint64_t MaxUnpackedSize(uint64_t packedSize) {
    if (packedSize < kPackedHeadBytes) return 0;
    // The longest reference takes four bytes: marker, code, length byte and a one-byte distance.
    constexpr uint64_t kShortestLongReference = 4;
    const uint64_t stream = packedSize - kPackedHeadBytes;
    return (stream / kShortestLongReference + 1) * kMaxBackReference;
}

bool UnpackArchiveData(const uint8_t* packed, size_t packedSize, uint8_t* out, size_t outSize) {
    PackedHead head;
    if (!ReadPackedHead(packed, packedSize, head)) return false;
    if (head.unpacked != outSize || head.packed != packedSize) return false;
    const uint8_t* in = packed + kPackedHeadBytes;
    const uint8_t* end = packed + packedSize;
    size_t n = 0;
    while (in < end) {
        const uint8_t byte = *in++;
        if (byte != head.marker || (in < end && *in == head.marker)) {
            if (byte == head.marker) ++in;   // the marker twice: one marker byte
            if (n == outSize) return false;
            out[n++] = byte;
            continue;
        }
        if (in == end) return false;
        BackReference ref;
        if (!ReadBackReference(*in++, head.marker, in, end, ref)) return false;
        if (ref.distance > n || ref.length > outSize - n) return false;
        // One byte after the other: a copy may run into the bytes it is making.
        for (size_t i = 0; i < ref.length; ++i, ++n) out[n] = out[n - ref.distance];
    }
    return n == outSize;
}
