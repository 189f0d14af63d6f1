// --audio-out on the virtual clock: the file holds what the frames played, 705.6 samples a frame
// of 16 ms, each sound starting at the sample of the clock when it was played, however the wall
// clock ran.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "platform/platform.h"

namespace {

constexpr int kFrameMillis = 16;
constexpr int kClickValue = 1000;
constexpr int kClickSamples = 50;
constexpr int kToneValue = 300;
constexpr int kToneSamples = 4410;     // 100 ms
constexpr int kToneMillis = 100;

// The sample of the file at which a sound played at clock `ms` starts.
int64_t SampleAt(int64_t ms) { return ms * 44100 / 1000; }

void PutLittle(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 44.1 kHz 16-bit stereo WAVE file of `samples` frames all at `value`: mixed into silence at
// full volume it comes out unchanged, so its first sample marks where it starts.
std::string FlatWave(int samples, int value) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples) * 4;
    std::string w = "RIFF";
    PutLittle(w, 36 + dataBytes, 4);
    w += "WAVEfmt ";
    PutLittle(w, 16, 4);
    PutLittle(w, 1, 2);          // PCM
    PutLittle(w, 2, 2);          // stereo
    PutLittle(w, 44100, 4);
    PutLittle(w, 44100 * 4, 4);
    PutLittle(w, 4, 2);
    PutLittle(w, 16, 2);
    w += "data";
    PutLittle(w, dataBytes, 4);
    for (int i = 0; i < samples * 2; ++i) PutLittle(w, static_cast<uint32_t>(value), 2);
    return w;
}

// The left channel of the file.
std::vector<int16_t> LeftChannel(const std::string& pcm) {
    std::vector<int16_t> left;
    for (size_t i = 0; i + 3 < pcm.size(); i += 4) {
        left.push_back(static_cast<int16_t>(static_cast<uint8_t>(pcm[i]) | static_cast<uint8_t>(pcm[i + 1]) << 8));
    }
    return left;
}

class AudioCapture : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("click.wav", FlatWave(kClickSamples, kClickValue));
        dir.Write("tone.wav", FlatWave(kToneSamples, kToneValue));
        pcmPath = dir.Path() + "/out.pcm";
        PlatformOptions o;
        o.headless = true;
        o.fast = true;
        o.audioOut = pcmPath.c_str();
        ConfigurePlatform(o);
        ASSERT_EQ(InitPlatform(), 0);
        startMs = GetMillis();
    }

    void TearDown() override {
        if (!finished) ShutdownPlatform();
    }

    // A frame as the scene loop paces it on the virtual clock.
    void Frame() {
        WaitMillis(kFrameMillis);
        PresentFrame();
    }

    int64_t Elapsed() const { return GetMillis() - startMs; }

    std::vector<int16_t> Finish() {
        ShutdownPlatform();
        finished = true;
        return LeftChannel(dir.Read("out.pcm"));
    }

    TempDir dir;
    std::string pcmPath;
    int64_t startMs = 0;
    bool finished = false;
};

// Sounds played in frames 3, 10, 11 and 250 start at the samples of their frames' clock, 705.6
// samples a frame: the fraction never piles up into a drift (250 frames are exactly 4 s).
TEST_F(AudioCapture, ASoundLandsAtTheSampleOfItsFrame) {
    const int click = LoadSound((dir.Path() + "/click.wav").c_str(), 4, -1);
    ASSERT_NE(click, -1);
    struct Case {
        int frame;
        int64_t sample;
    };
    const Case cases[] = {{3, 2116}, {10, 7056}, {11, 7761}, {250, 176400}};
    for (int frame = 0; frame <= 260; ++frame) {
        for (const Case& c : cases) {
            if (c.frame == frame) PlaySound(click, kPlayBackground, 1);
        }
        Frame();
    }
    const int64_t endMs = Elapsed();
    const std::vector<int16_t> left = Finish();
    EXPECT_EQ(endMs, 261 * kFrameMillis);
    ASSERT_EQ(static_cast<int64_t>(left.size()), SampleAt(endMs)) << "one sample per 1/44100 s of the clock";
    for (const Case& c : cases) {
        const size_t s = static_cast<size_t>(c.sample);
        EXPECT_EQ(left[s - 1], 0) << "before the sound of frame " << c.frame;
        EXPECT_EQ(left[s], kClickValue) << "the sound of frame " << c.frame;
        EXPECT_EQ(left[s + kClickSamples - 1], kClickValue) << "frame " << c.frame;
        EXPECT_EQ(left[s + kClickSamples], 0) << "after the sound of frame " << c.frame;
    }
}

// A sound played to its end holds the game for its length: the file holds all of it, and what is
// played next starts where it ended.
TEST_F(AudioCapture, ASoundPlayedToItsEndTakesItsTimeInTheFile) {
    const int click = LoadSound((dir.Path() + "/click.wav").c_str(), 1, -1);
    const int tone = LoadSound((dir.Path() + "/tone.wav").c_str(), 1, -1);
    ASSERT_NE(click, -1);
    ASSERT_NE(tone, -1);
    for (int frame = 0; frame < 20; ++frame) Frame();
    const int64_t toneStart = SampleAt(Elapsed());
    PlaySound(tone, kPlayToEnd, 1);
    EXPECT_EQ(Elapsed(), 20 * kFrameMillis + kToneMillis);
    const int64_t clickStart = SampleAt(Elapsed());
    PlaySound(click, kPlayBackground, 1);
    for (int frame = 0; frame < 10; ++frame) Frame();
    const std::vector<int16_t> left = Finish();
    ASSERT_EQ(clickStart - toneStart, kToneSamples);
    ASSERT_LT(clickStart + kClickSamples, static_cast<int64_t>(left.size()));
    EXPECT_EQ(left[static_cast<size_t>(toneStart - 1)], 0);
    EXPECT_EQ(left[static_cast<size_t>(toneStart)], kToneValue);
    EXPECT_EQ(left[static_cast<size_t>(clickStart - 1)], kToneValue);
    EXPECT_EQ(left[static_cast<size_t>(clickStart)], kClickValue);
}

}  // namespace
