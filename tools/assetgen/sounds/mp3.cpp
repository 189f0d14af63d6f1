#include "mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/files.h"

namespace sounds {

namespace {

constexpr int kBitrateKbps = 128;
// 0 best .. 9 fastest; 5 keeps the whole soundtrack quick to build and still sounds clean.
constexpr int kEncoderQuality = 5;
constexpr size_t kChunkFrames = 8192;
constexpr size_t kLameTagMax = 2880;   // largest MP3 frame: the tag fits in one

// The encoder's own bookkeeping, released however the encoding ends.
class Encoder {
public:
    Encoder() : flags_(lame_init()) {}
    ~Encoder() {
        if (flags_) lame_close(flags_);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    lame_global_flags* get() const { return flags_; }

private:
    lame_global_flags* flags_;
};

bool Configure(lame_global_flags* gf) {
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_num_channels(gf, 2);
    lame_set_mode(gf, JOINT_STEREO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kBitrateKbps);
    lame_set_quality(gf, kEncoderQuality);
    // The Info/LAME tag in the first frame records the encoder delay and the padding; gapless decoders
    // (mpg123 under SDL_mixer among them) drop both, so a loop comes back to its first sample exactly.
    lame_set_bWriteVbrTag(gf, 1);
    lame_set_write_id3tag_automatic(gf, 0);
    return lame_init_params(gf) >= 0;
}

}  // namespace

bool WriteMp3(const std::string& path, const Stereo& pcm, std::string& error) {
    Encoder encoder;
    lame_global_flags* gf = encoder.get();
    if (!gf || !Configure(gf)) {
        error = path + ": cannot set up the MP3 encoder";
        return false;
    }
    std::vector<uint8_t> out;
    // Floats straight in: no rounding to 16 bits before the encoder does its own quantising.
    std::vector<float> interleaved(kChunkFrames * 2);
    std::vector<uint8_t> buffer(kChunkFrames * 5 / 4 + 7200);
    const size_t frames = pcm.Frames();
    for (size_t at = 0; at < frames; at += kChunkFrames) {
        size_t n = std::min(kChunkFrames, frames - at);
        for (size_t i = 0; i < n; ++i) {
            interleaved[2 * i] = pcm.left[at + i];
            interleaved[2 * i + 1] = pcm.right[at + i];
        }
        int bytes = lame_encode_buffer_interleaved_ieee_float(gf, interleaved.data(), static_cast<int>(n),
                                                              buffer.data(), static_cast<int>(buffer.size()));
        if (bytes < 0) {
            error = path + ": MP3 encoding failed";
            return false;
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + bytes);
    }
    int bytes = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
    if (bytes < 0) {
        error = path + ": MP3 encoding failed at the end";
        return false;
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + bytes);
    // The first frame was a placeholder; the tag is only known now that the length is.
    uint8_t tag[kLameTagMax];
    size_t tagBytes = lame_get_lametag_frame(gf, tag, sizeof tag);
    if (tagBytes == 0 || tagBytes > out.size()) {
        error = path + ": no LAME tag";
        return false;
    }
    std::memcpy(out.data(), tag, tagBytes);
    if (WriteFileBytes(path, out)) return true;
    error = path + ": cannot write";
    return false;
}

}  // namespace sounds
