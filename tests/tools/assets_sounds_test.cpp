// The generated effects and music: they decode through SDL_mixer as the game plays them, they are
// not silent, the music loops without a gap, and the generator repeats itself byte for byte.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/resources.h"
#include "sounds/pcm.h"
#include "sounds/score.h"
#include "sounds/synth.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kFrameBytes = 4;            // 16-bit stereo, the mixer's format
constexpr int kAudioChunk = 4096;
constexpr int kAudible = 1000;            // peak sample value (of 32767) below which a sound counts as silent
constexpr double kBoxOpenLimit = 0.5;     // the box waits for its first sound to end
constexpr double kJingleMin = 3.0;
constexpr double kJingleMax = 5.0;
constexpr double kLoopMin = 30.0;
constexpr double kLoopMax = 90.0;
constexpr int64_t kEndSlack = 32;         // frames of trailing exact silence tolerated at a track's end
constexpr int kSeamWindow = 512;

const char* const kRequiredTracks[] = {"Title", "Home", "Shop", "Main", "StoneGet", "Ending", "Practice",
                                       "Slime", "Stone", "Fantasy", "Temple", "Earth", "Boss"};

std::string MusicDir() { return std::string(HOSHINAGI_SOURCE_DIR) + "/content/music"; }

std::vector<std::string> TrackNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(MusicDir(), ec)) {
        if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The build's own output, and SDL_mixer on the disk driver, which runs as fast as it can and lets the
// mixer's own output be captured.
class SoundFiles : public ::testing::Environment {
public:
    static fs::path SoundDir() { return fs::path(HOSHINAGI_GAME_DIR) / "sound"; }
    static bool mixerOpen;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        mixerOpen = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kAudioChunk) == 0;
        if (mixerOpen) Mix_Init(MIX_INIT_MP3);
    }
    void TearDown() override {
        if (mixerOpen) Mix_CloseAudio();
        SDL_Quit();
    }
};
bool SoundFiles::mixerOpen = false;

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SoundFiles);

int PeakOf(const int16_t* samples, size_t count) {
    int peak = 0;
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

// ---- Capturing what the mixer plays ----

constexpr Uint32 kPlayTimeoutMs = 60000;  // far longer than decoding a track takes on the disk driver

struct Capture {
    std::vector<int16_t> samples;   // interleaved left, right; the audio thread's until finished is set
    bool started = false;
    std::atomic<bool> finished{false};
};
Capture capture;

// Runs on the audio thread after the music is mixed: the first buffer with the music playing starts
// with its first sample; the buffer in which it ends is the last one kept.
void CaptureMix(void*, Uint8* stream, int len) {
    if (capture.finished) return;
    bool playing = Mix_PlayingMusic() != 0;
    if (!capture.started && !playing) return;
    capture.started = true;
    const int16_t* s = reinterpret_cast<const int16_t*>(stream);
    capture.samples.insert(capture.samples.end(), s, s + len / 2);
    if (!playing) capture.finished = true;
}

// Plays a track `passes` times through SDL_mixer and returns what came out, trailing silence removed.
std::vector<int16_t> PlayTrack(const fs::path& file, int passes) {
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) return {};
    capture.samples.clear();
    capture.started = false;
    capture.finished = false;
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    Mix_SetPostMix(CaptureMix, nullptr);
    if (Mix_PlayMusic(music, passes) == 0) {
        Uint32 start = SDL_GetTicks();
        while ((Mix_PlayingMusic() || !capture.finished) && SDL_GetTicks() - start < kPlayTimeoutMs) SDL_Delay(1);
    }
    Mix_SetPostMix(nullptr, nullptr);
    Mix_FreeMusic(music);
    std::vector<int16_t> out = std::move(capture.samples);
    while (out.size() >= 2 && out[out.size() - 1] == 0 && out[out.size() - 2] == 0) out.resize(out.size() - 2);
    return out;
}

double Rms(const std::vector<int16_t>& s, size_t firstFrame, size_t frames) {
    double sum = 0.0;
    for (size_t i = firstFrame * 2; i < (firstFrame + frames) * 2 && i < s.size(); ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(frames * 2));
}

// The largest step between neighbouring samples of one channel within [begin, end) frames.
int LargestStep(const std::vector<int16_t>& s, size_t begin, size_t end, int channel) {
    int largest = 0;
    for (size_t f = begin + 1; f < end; ++f) {
        largest = std::max(largest, std::abs(s[f * 2 + channel] - s[(f - 1) * 2 + channel]));
    }
    return largest;
}

sounds::Score ScoreOf(const std::string& track) {
    sounds::Score score;
    std::string error;
    EXPECT_TRUE(sounds::LoadScore(MusicDir() + "/" + track + ".txt", score, error)) << error;
    return score;
}

// ---- Effects ----

TEST(SoundEffects, EveryCatalogueEffectDecodesAndIsAudible) {
    ASSERT_TRUE(SoundFiles::mixerOpen) << SDL_GetError();
    for (const SoundEntryName& entry : soundCatalogue) {
        SCOPED_TRACE(entry.file);
        fs::path path = SoundFiles::SoundDir() / entry.file;
        SDL_AudioSpec layout;
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &layout, &data, &bytes), nullptr) << SDL_GetError();
        EXPECT_EQ(layout.freq, kRate);
        EXPECT_EQ(layout.format, AUDIO_S16LSB);
        SDL_FreeWAV(data);

        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        double seconds = double(chunk->alen) / kFrameBytes / kRate;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 1.5) << "effects are short";
        EXPECT_GT(PeakOf(reinterpret_cast<const int16_t*>(chunk->abuf), chunk->alen / 2), kAudible);
        Mix_FreeChunk(chunk);
    }
}

TEST(SoundEffects, BoxOpeningLatchEndsWithinHalfASecond) {
    ASSERT_TRUE(SoundFiles::mixerOpen);
    Mix_Chunk* chunk = Mix_LoadWAV((SoundFiles::SoundDir() / "se_boxopen01.wav").c_str());
    ASSERT_NE(chunk, nullptr);
    EXPECT_LT(double(chunk->alen) / kFrameBytes / kRate, kBoxOpenLimit);
    Mix_FreeChunk(chunk);
}

TEST(SoundEffects, EveryEffectIsDifferent) {
    std::vector<std::vector<char>> seen;
    for (const SoundEntryName& entry : soundCatalogue) {
        std::vector<char> bytes = ReadBytes(SoundFiles::SoundDir() / entry.file);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), bytes), 0) << entry.file << " repeats another effect";
        seen.push_back(bytes);
    }
}

// ---- Music ----

TEST(Music, EveryNamedTrackHasATune) {
    std::vector<std::string> names = TrackNames();
    for (const char* required : kRequiredTracks) {
        EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << "no tune for BGM_" << required;
    }
}

std::vector<std::string> LoopingTrackNames() {
    std::vector<std::string> names;
    for (const std::string& name : TrackNames()) {
        sounds::Score score;
        std::string error;
        if (!sounds::LoadScore(MusicDir() + "/" + name + ".txt", score, error) || score.loop) names.push_back(name);
    }
    return names;
}

class Track : public ::testing::TestWithParam<std::string> {};
class LoopingTrack : public ::testing::TestWithParam<std::string> {};

// Played twice through the mixer as the game loops it: exactly two passes of the score's length,
// the second the same as the first, and nothing at the seam the rest of the tune would not do.
TEST_P(LoopingTrack, LoopsWithoutAGapOrAJump) {
    ASSERT_TRUE(SoundFiles::mixerOpen);
    sounds::Score score = ScoreOf(GetParam());
    const int64_t pass = sounds::PassFrames(score);
    EXPECT_GE(pass, kLoopMin * kRate);
    EXPECT_LE(pass, kLoopMax * kRate);

    std::vector<int16_t> played = PlayTrack(SoundFiles::SoundDir() / ("BGM_" + GetParam() + ".mp3"), 2);
    const int64_t frames = int64_t(played.size()) / 2;
    ASSERT_LE(frames, 2 * pass) << "encoder delay or padding was played";
    ASSERT_GE(frames, 2 * pass - kEndSlack) << "the track came out short";

    int differing = 0;
    for (int64_t i = 0; i < 2 * (frames - pass); ++i) differing += std::abs(played[i] - played[2 * pass + i]) > 2;
    EXPECT_EQ(differing, 0) << "the second pass differs from the first";

    // A click is a step out of keeping with the music around it: the seam's step is held against
    // the steps of its own neighbourhood, not against the loudest moment of the whole tune.
    const size_t seam = size_t(pass);
    for (int channel = 0; channel < 2; ++channel) {
        const int step = LargestStep(played, seam - 1, seam + 1, channel);
        const int before = LargestStep(played, seam - kSeamWindow, seam - 1, channel);
        const int after = LargestStep(played, seam + 1, seam + kSeamWindow, channel);
        EXPECT_LE(step, std::max(before, after)) << "a click where the loop turns, channel " << channel;
    }
    EXPECT_GT(Rms(played, seam - kSeamWindow, 2 * kSeamWindow), 100.0) << "silence where the loop turns";
}

TEST_P(Track, IsStereoAndAudible) {
    ASSERT_TRUE(SoundFiles::mixerOpen);
    std::vector<int16_t> played = PlayTrack(SoundFiles::SoundDir() / ("BGM_" + GetParam() + ".mp3"), 1);
    ASSERT_FALSE(played.empty());
    EXPECT_GT(PeakOf(played.data(), played.size()), 16000) << "music is normalised to a fixed peak";
    EXPECT_LT(PeakOf(played.data(), played.size()), 32767) << "clipped";
    int differing = 0;
    for (size_t i = 0; i + 1 < played.size(); i += 2) differing += played[i] != played[i + 1];
    EXPECT_GT(differing, int(played.size() / 4)) << "left and right are the same";
}

std::string ParamName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }
INSTANTIATE_TEST_SUITE_P(Music, Track, ::testing::ValuesIn(TrackNames()), ParamName);
INSTANTIATE_TEST_SUITE_P(Music, LoopingTrack, ::testing::ValuesIn(LoopingTrackNames()), ParamName);

TEST(Music, StoneJingleLastsThreeToFiveSecondsAndStops) {
    ASSERT_TRUE(SoundFiles::mixerOpen);
    EXPECT_FALSE(ScoreOf("StoneGet").loop);
    std::vector<int16_t> played = PlayTrack(SoundFiles::SoundDir() / "BGM_StoneGet.mp3", 1);
    double seconds = double(played.size()) / 2 / kRate;
    EXPECT_GE(seconds, kJingleMin);
    EXPECT_LE(seconds, kJingleMax);
    EXPECT_LT(Rms(played, played.size() / 2 - 64, 64), 50.0) << "the jingle rings out to silence";
}

// ---- The generator ----

// The build wrote the game's sound directory; a second run elsewhere must write the same bytes.
TEST(SoundGenerator, TwoRunsWriteTheSameBytes) {
    fs::path second = fs::temp_directory_path() / ("hn_sounds_" + std::to_string(getpid()));
    fs::remove_all(second);
    std::string command = std::string(ASSETGEN_BINARY) + " '" + second.string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int files = 0;
    for (const auto& e : fs::directory_iterator(second / "sound")) {
        SCOPED_TRACE(e.path().filename().string());
        EXPECT_EQ(ReadBytes(e.path()), ReadBytes(SoundFiles::SoundDir() / e.path().filename()));
        ++files;
    }
    EXPECT_EQ(files, kSoundEffectCount + int(TrackNames().size()));
    fs::remove_all(second);
}

// ---- The note language and the renderer ----

struct ScoreCase {
    const char* name;
    const char* text;
    int64_t ticks;        // expected length of a pass
    size_t notes;         // events of the first voice
    int firstPitch;
};

TEST(NoteLanguage, ReadsLengthsRepeatsPatternsAndChords) {
    const ScoreCase cases[] = {
        {"default quarter notes", "voice a sine\na: c d e f", 192, 4, 60},
        {"lengths and dots", "voice a sine\na: c8 d8. e16 f2", 24 + 36 + 12 + 96, 4, 60},
        {"rests take time", "voice a sine\na: r4 c4", 96, 1, 60},
        {"ties lengthen", "voice a sine\na: c4^8 r8", 96, 1, 60},
        {"octaves and accidentals", "voice a sine\na: o5 c+ < b-", 96, 2, 73},
        {"transpose", "voice a sine\na: k-2 c", 48, 1, 58},
        {"chord", "voice a sine\na: [c e g]2", 96, 3, 60},
        {"repeat with a last-pass exit", "voice a sine\na: (c d : e)3", 48 * 8, 8, 60},
        {"patterns across lines", "voice a sine\nP: c d\nP: e\na: $P $P", 48 * 6, 6, 60},
        {"drum letters", "voice d drums\nd: k8 h8 s8 o8 x8 t8 m8 r8", 192, 7, 0},
        {"triplets", "voice a sine\na: l12 c d e", 48, 3, 60},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        sounds::Score score;
        std::string error;
        ASSERT_TRUE(sounds::ParseScore(c.text, "case.txt", score, error)) << error;
        EXPECT_EQ(score.ticks, c.ticks);
        ASSERT_EQ(score.voices[0].notes.size(), c.notes);
        EXPECT_EQ(score.voices[0].notes[0].pitch, c.firstPitch);
    }
}

TEST(NoteLanguage, ReportsMistakesWithFileAndLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"voice a sine\na: c d z", "case.txt:2: unknown note 'z'"},
        {"voice a sine\nvoice b sine\na: c\nb: c c", "case.txt:1: voice 'a' lasts 0 bars and 48 ticks, 'b' 0 bars and 96 ticks"},
        {"voice a sine\na: $Nope", "case.txt:2: no pattern named 'Nope'"},
        {"voice a kazoo", "case.txt:1: unknown instrument 'kazoo'"},
        {"tempo fast", "case.txt:1: tempo needs"},
        {"voice a sine\na: c7", "case.txt:2: length 7 does not divide"},
        {"voice a sine\na: (c d", "case.txt:2: '(' without ')'"},
        {"voice a sine\nP: $P\na: $P", "nested too deeply"},
    };
    for (const auto& c : cases) {
        sounds::Score score;
        std::string error;
        EXPECT_FALSE(sounds::ParseScore(c.text, "case.txt", score, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(Renderer, LoopFoldsItsTailOntoTheStartAndIsNormalised) {
    sounds::Score score;
    std::string error;
    // A chord that rings past the end of the pass: its release must come back at the start.
    ASSERT_TRUE(sounds::ParseScore("tempo 120\nvoice p strings echo=0.4\np: r2 [c e g]2", "t.txt", score, error))
        << error;
    sounds::Stereo pcm = sounds::RenderScore(score);
    ASSERT_EQ(int64_t(pcm.Frames()), sounds::PassFrames(score));
    EXPECT_NEAR(std::max(sounds::PeakOf(pcm.left), sounds::PeakOf(pcm.right)), sounds::kMusicPeakLevel, 1e-4);
    EXPECT_GT(std::fabs(pcm.left[0]) + std::fabs(pcm.right[0]), 1e-3) << "the release did not wrap";
    float seam = std::fabs(pcm.left.front() - pcm.left.back());
    float usual = 0.0f;
    for (size_t i = 1; i < pcm.Frames(); ++i) usual = std::max(usual, std::fabs(pcm.left[i] - pcm.left[i - 1]));
    EXPECT_LE(seam, usual);
}

// The period of the strongest repetition near `expected` samples, to a fraction of a sample.
double PeriodNear(const std::vector<float>& s, double expected, size_t from, size_t span) {
    auto correlation = [&](int lag) {
        double sum = 0.0;
        for (size_t i = from; i < from + span; ++i) sum += double(s[i]) * s[i + lag];
        return sum;
    };
    int best = int(expected);
    for (int lag = int(expected * 0.95); lag <= int(expected * 1.05) + 1; ++lag) {
        if (correlation(lag) > correlation(best)) best = lag;
    }
    double before = correlation(best - 1), at = correlation(best), after = correlation(best + 1);
    return best + 0.5 * (before - after) / (before - 2.0 * at + after);
}

TEST(Renderer, EveryPitchedInstrumentIsInTune) {
    constexpr double kCentsTolerance = 3.0;
    const struct {
        const char* instrument;
        const char* note;
        int pitch;
    } cases[] = {
        {"pluck", "o3 a", 57}, {"pluck", "o5 a", 81}, {"pluck", "o6 e", 88}, {"pulse25", "o5 a", 81},
        {"square", "o4 c", 60}, {"triangle", "o2 e", 40}, {"saw", "o5 e", 76}, {"strings", "o4 a", 69},
        {"organ", "o4 g", 67}, {"sine", "o6 c", 84}, {"brass", "o4 a", 69}, {"bass", "o2 a", 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.instrument) + " " + c.note);
        sounds::Score score;
        std::string error;
        std::string text = std::string("loop off\nvoice p ") + c.instrument + "\np: " + c.note + "1";
        ASSERT_TRUE(sounds::ParseScore(text, "t.txt", score, error)) << error;
        sounds::Stereo pcm = sounds::RenderScore(score);
        double expected = kRate / (440.0 * std::pow(2.0, (c.pitch - 69) / 12.0));
        // Early in the note, before vibrato sets in and while a high string still rings, over whole
        // periods so the window itself does not bend the estimate.
        constexpr double kPeriodsMeasured = 20.0;
        double period = PeriodNear(pcm.left, expected, kRate / 10, size_t(std::lround(expected * kPeriodsMeasured)));
        EXPECT_NEAR(1200.0 * std::log2(expected / period), 0.0, kCentsTolerance);
    }
}

TEST(Renderer, OneShotScoreEndsInSilence) {
    sounds::Score score;
    std::string error;
    ASSERT_TRUE(sounds::ParseScore("loop off\nvoice p brass\np: c4 g2", "t.txt", score, error)) << error;
    sounds::Stereo pcm = sounds::RenderScore(score);
    EXPECT_GT(int64_t(pcm.Frames()), sounds::PassFrames(score)) << "the last note's release is kept";
    EXPECT_EQ(pcm.left.back(), 0.0f);
    EXPECT_EQ(pcm.right.back(), 0.0f);
}

}  // namespace
