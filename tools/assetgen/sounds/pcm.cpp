/*
 * Measures peaks, scales buffers to a target peak, converts floats to 16-bit samples and writes
 * mono or stereo RIFF/WAVE files. Both Normalise overloads divide the target level by the peak
 * PeakOf finds, so a stereo pair keeps its balance. WriteWav builds the whole file in memory,
 * header first and then samples through ToPcm16, and hands it to WriteFileBytes.
 */
#include "pcm.h"

#include <algorithm>
#include <cmath>

#include "common/byte_order.h"
#include "common/files.h"

namespace sounds {

namespace {

constexpr int kBitsPerSample = 16;
constexpr int kBytesPerSample = kBitsPerSample / 8;
constexpr uint16_t kFormatPcm = 1;
constexpr uint32_t kFmtChunkSize = 16;
// 36 = "WAVE" (4) + the fmt chunk's tag, size and 16-byte body (24) + the data chunk's tag and
// size (8).
constexpr uint32_t kRiffHeaderRest = 36;   // bytes of the header after the RIFF size field, minus the data

}  // namespace

float PeakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Normalise(std::vector<float>& samples, float level) {
    float peak = PeakOf(samples);
    if (peak <= 0.0f) return;
    float gain = level / peak;
    for (float& s : samples) s *= gain;
}

void Normalise(Stereo& pcm, float level) {
    float peak = std::max(PeakOf(pcm.left), PeakOf(pcm.right));
    if (peak <= 0.0f) return;
    float gain = level / peak;
    for (float& s : pcm.left) s *= gain;
    for (float& s : pcm.right) s *= gain;
}

int16_t ToPcm16(float sample) {
    // Clamping first makes out-of-range samples saturate instead of wrapping; -1.0 gives -32767,
    // so -32768 is never written.
    float scaled = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(std::lround(scaled));
}

bool WriteWav(const std::string& path, const std::vector<float>& left, const std::vector<float>* right) {
    const uint16_t channels = right ? 2 : 1;
    const uint32_t frames = static_cast<uint32_t>(left.size());
    // One second of stereo is 44100 × 2 × 2 = 176400 bytes.
    const uint32_t dataBytes = frames * channels * kBytesPerSample;
    std::vector<uint8_t> out;
    out.reserve(dataBytes + kRiffHeaderRest + 8);
    PutTag(out, "RIFF");
    PutLe32(out, kRiffHeaderRest + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe32(out, kFmtChunkSize);
    PutLe16(out, kFormatPcm);
    PutLe16(out, channels);
    PutLe32(out, kSampleRate);
    // Byte rate and then block align: 176400 and 4 for stereo, 88200 and 2 for mono.
    PutLe32(out, kSampleRate * channels * kBytesPerSample);
    PutLe16(out, static_cast<uint16_t>(channels * kBytesPerSample));
    PutLe16(out, kBitsPerSample);
    PutTag(out, "data");
    PutLe32(out, dataBytes);
    // Frames are counted from left only, so right must hold at least as many samples as left.
    for (uint32_t i = 0; i < frames; ++i) {
        PutLe16(out, static_cast<uint16_t>(ToPcm16(left[i])));
        if (right) PutLe16(out, static_cast<uint16_t>(ToPcm16((*right)[i])));
    }
    return WriteFileBytes(path, out);
}

}  // namespace sounds
