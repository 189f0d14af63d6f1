// Sample buffers, the fixed-seed noise source and the WAV writer shared by effects and music.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/pi.h"

namespace sounds {

constexpr int kSampleRate = 44100;
// Peak level every file is normalised to: a little headroom so MP3 decoding cannot clip.
constexpr float kPeakLevel = 0.89f;

// Interleaved left/right samples in -1..1.
struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
    size_t Frames() const { return left.size(); }
    void Resize(size_t frames) {
        left.assign(frames, 0.0f);
        right.assign(frames, 0.0f);
    }
};

// xorshift32: the same seed gives the same noise on every run and every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in -1..1.
    float Bipolar() { return static_cast<float>(Next() >> 8) / 8388608.0f - 1.0f; }

private:
    uint32_t state_;
};

float PeakOf(const std::vector<float>& samples);
// Scales so the peak is `level`; silence stays silence.
void Normalise(std::vector<float>& samples, float level = kPeakLevel);
void Normalise(Stereo& pcm, float level = kPeakLevel);
// Rounds to 16 bits with clamping.
int16_t ToPcm16(float sample);

// 44.1 kHz 16-bit PCM WAV; mono when right is null. False when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& left, const std::vector<float>* right);

}  // namespace sounds
