// Tunes written as text: the note language of content/music (described in its README.md),
// read into timed note events per voice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

// Ticks in a whole note: divisible by every length from 1 to 64 including triplets (3, 6, 12, 24, 48).
constexpr int kTicksPerWhole = 192;
constexpr int kTicksPerBeat = kTicksPerWhole / 4;
constexpr int kMaxVelocity = 15;

// The instrument whose notes are drums rather than pitches.
constexpr const char* kDrumKit = "drums";

enum class Drum { Kick, Snare, Hat, OpenHat, Crash, LowTom, HighTom };

struct NoteEvent {
    int64_t tick;      // start
    int64_t length;    // ticks the note is held (the instrument's release follows)
    int pitch;         // MIDI note number (60 = middle C); the drum for drum voices
    int velocity;      // 0..kMaxVelocity
};

struct Voice {
    std::string name;
    std::string instrument;
    int line = 0;           // where it was declared, for messages
    float volume = 0.7f;    // 0..1
    float pan = 0.0f;       // -1 left .. 1 right
    float echo = 0.0f;      // 0..1 mix of a ping-pong echo
    float delayBeats = 0.75f;
    float reverb = -1.0f;   // 0..1 sent to the shared room; negative = the instrument's own
    float cutoffHz = 0.0f;  // 0 = the instrument's own
    float attack = -1.0f;   // seconds; negative = the instrument's own
    float release = -1.0f;
    std::vector<NoteEvent> notes;
    int64_t ticks = 0;      // length of the voice
};

struct Score {
    double tempo = 120.0;   // beats (quarter notes) a minute
    bool loop = true;
    std::vector<Voice> voices;
    int64_t ticks = 0;      // length of one pass, the same for every voice
};

// Reads a score; on failure returns false with "file:line: message" in error.
bool ParseScore(const std::string& text, const std::string& fileName, Score& score, std::string& error);
bool LoadScore(const std::string& path, Score& score, std::string& error);

// Sample frames of one pass of the score at kSampleRate.
int64_t FramesOf(const Score& score, int64_t ticks);
int64_t PassFrames(const Score& score);

}  // namespace sounds
