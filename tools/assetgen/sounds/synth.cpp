#include "synth.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "oscillators.h"

namespace sounds {

namespace {

enum class Osc { Pulse, Triangle, Saw, SuperSaw, Fm, Organ, Pluck, Sine };

// How an instrument sounds: oscillator, amplitude envelope, filter and vibrato.
struct Patch {
    Osc osc;
    float duty = 0.5f;
    float attack = 0.005f;   // seconds
    float decay = 0.2f;      // time constant of the fall to the sustain level
    float sustain = 0.7f;
    float release = 0.08f;   // seconds after the note is let go
    float cutoff = 6000.0f;  // Hz, two one-pole stages
    float filterEnv = 0.0f;  // the cutoff starts (1 + filterEnv) times higher and falls with the decay
    float vibrato = 0.0f;    // depth as a fraction of the pitch
    float level = 0.5f;      // balances the instruments against each other
};

constexpr float kVibratoHz = 5.5f;
constexpr float kVibratoDelay = 0.25f;   // notes start straight and begin to waver
constexpr float kVibratoRamp = 0.2f;
constexpr float kMinAttack = 0.003f;
constexpr float kMinRelease = 0.01f;
constexpr float kTwoPi = static_cast<float>(2.0 * kPi);
constexpr double kTailSeconds = 3.0;     // releases ring out within this
constexpr int kEchoRepeats = 10;         // echoes after this are below hearing
constexpr float kEchoFeedback = 0.45f;
constexpr float kSilence = 1.0e-4f;
constexpr float kFadeSeconds = 0.02f;
constexpr int kFilterUpdate = 32;        // samples between recomputing a moving cutoff
constexpr int kOrganHarmonics = 6;
constexpr float kOrganRatio[kOrganHarmonics] = {1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f};
constexpr float kOrganWeight[kOrganHarmonics] = {1.0f, 0.6f, 0.35f, 0.25f, 0.12f, 0.08f};
constexpr float kBellRatio = 3.5f;       // inharmonic partner: glassy like a celesta
constexpr float kSuperSawDetune[3] = {1.0f, 1.006f, 0.9945f};
constexpr uint32_t kPluckSeed = 0xC0FFEE11u;
constexpr float kPluckDamping = 0.498f;   // half of the two-point average, a little under so strings fade
constexpr float kMinAllPassDelay = 0.1f;  // an all-pass tunes poorly below a tenth of a sample
constexpr uint32_t kSeedMultiplier = 1664525u;   // a linear congruential step between note seeds
constexpr uint32_t kSeedIncrement = 1013904223u;
constexpr uint32_t kDrumSeed = 0xD12u;
constexpr uint32_t kTouchSeed = 0x7011C4u;
constexpr float kTouchVariation = 0.06f;
constexpr float kOffBeatLevel = 0.85f;

struct Instrument {
    const char* name;
    Patch patch;
};

const Instrument kInstruments[] = {
    {"pulse12", {Osc::Pulse, 0.125f, 0.005f, 0.15f, 0.6f, 0.08f, 6000.0f, 0.0f, 0.004f, 0.45f}},
    {"pulse25", {Osc::Pulse, 0.25f, 0.005f, 0.15f, 0.6f, 0.08f, 6000.0f, 0.0f, 0.004f, 0.5f}},
    {"square", {Osc::Pulse, 0.5f, 0.005f, 0.15f, 0.6f, 0.08f, 4500.0f, 0.0f, 0.004f, 0.45f}},
    {"triangle", {Osc::Triangle, 0.5f, 0.004f, 0.15f, 0.9f, 0.05f, 12000.0f, 0.0f, 0.0f, 0.5f}},
    {"bass", {Osc::Pulse, 0.5f, 0.004f, 0.12f, 0.7f, 0.05f, 500.0f, 4.0f, 0.0f, 0.37f}},
    {"saw", {Osc::Saw, 0.5f, 0.01f, 0.2f, 0.7f, 0.12f, 3500.0f, 0.0f, 0.004f, 0.6f}},
    {"strings", {Osc::SuperSaw, 0.5f, 0.15f, 0.3f, 0.8f, 0.4f, 2500.0f, 0.0f, 0.003f, 0.6f}},
    {"brass", {Osc::Saw, 0.5f, 0.03f, 0.25f, 0.75f, 0.12f, 900.0f, 3.0f, 0.003f, 0.5f}},
    {"bell", {Osc::Fm, 0.5f, 0.002f, 0.9f, 0.0f, 0.3f, 12000.0f, 0.0f, 0.0f, 0.5f}},
    {"organ", {Osc::Organ, 0.5f, 0.02f, 0.1f, 0.95f, 0.12f, 6000.0f, 0.0f, 0.0f, 0.45f}},
    {"pluck", {Osc::Pluck, 0.5f, 0.002f, 1.0f, 1.0f, 0.08f, 7000.0f, 0.0f, 0.0f, 1.4f}},
    {"sine", {Osc::Sine, 0.5f, 0.02f, 0.2f, 0.85f, 0.15f, 12000.0f, 0.0f, 0.005f, 0.7f}},
    // The drum kit has recipes of its own; its entry only makes the name known.
    {kDrumKit, {Osc::Sine}},
};

const Instrument* FindInstrument(std::string_view name) {
    for (const Instrument& i : kInstruments) {
        if (name == i.name) return &i;
    }
    return nullptr;
}

Patch PatchFor(const std::string& name) {
    const Instrument* found = FindInstrument(name);
    return found ? found->patch : Patch{Osc::Sine};
}

float Frequency(int pitch) { return 440.0f * std::pow(2.0f, static_cast<float>(pitch - 69) / 12.0f); }

// Level of the amplitude envelope t seconds into a note held for gate seconds.
float Envelope(const Patch& p, float t, float gate) {
    auto held = [&](float s) {
        float attack = std::max(p.attack, kMinAttack);
        if (s < attack) return s / attack;
        return p.sustain + (1.0f - p.sustain) * std::exp(-(s - attack) / p.decay);
    };
    if (t < gate) return held(t);
    float u = (t - gate) / std::max(p.release, kMinRelease);
    if (u >= 1.0f) return 0.0f;
    return held(gate) * (1.0f - u) * (1.0f - u);
}

// Karplus-Strong string: a burst of noise circulating through a softening loop. Averaging two
// neighbours shortens the loop by half a sample and a whole-sample loop would put high notes out of
// tune, so an all-pass adds the fraction of a sample the pitch needs.
void RenderPluck(const Patch& p, float freq, size_t frames, float gate, float amp, uint32_t seed, float* out) {
    const float target = kSampleRate / freq + 0.5f;
    const size_t period = std::max<size_t>(2, static_cast<size_t>(target - kMinAllPassDelay));
    const float fraction = target - static_cast<float>(period);
    const float coeff = (1.0f - fraction) / (1.0f + fraction);
    float allPassIn = 0.0f;
    float allPassOut = 0.0f;
    std::vector<float> loop(period);
    Noise noise(seed);
    float prev = 0.0f;
    for (float& s : loop) {
        prev = 0.5f * (prev + noise.Bipolar());
        s = prev;
    }
    size_t at = 0;
    for (size_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float attack = std::min(1.0f, t / kMinAttack);
        float v = loop[at];
        size_t next = at + 1 == period ? 0 : at + 1;
        float averaged = kPluckDamping * (v + loop[next]);
        allPassOut = coeff * averaged + allPassIn - coeff * allPassOut;
        allPassIn = averaged;
        loop[at] = allPassOut;
        at = next;
        out[i] += v * amp * attack * Envelope(p, t, gate) / std::max(p.sustain, 0.01f);
    }
}

void RenderTone(const Patch& p, float freq, size_t frames, float gate, float amp, float* out) {
    float phase[3] = {0.0f, 0.31f, 0.67f};
    float modPhase = 0.0f;
    float low1 = 0.0f;
    float low2 = 0.0f;
    float smooth = 1.0f;
    for (size_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        if (i % kFilterUpdate == 0) {
            float cutoff = p.cutoff * (1.0f + p.filterEnv * std::exp(-t / p.decay));
            cutoff = std::min(cutoff, 0.45f * kSampleRate);
            smooth = 1.0f - std::exp(-kTwoPi * cutoff / kSampleRate);
        }
        float wobble = 0.0f;
        if (p.vibrato > 0.0f && t > kVibratoDelay) {
            float depth = p.vibrato * std::min(1.0f, (t - kVibratoDelay) / kVibratoRamp);
            wobble = depth * std::sin(kTwoPi * kVibratoHz * t);
        }
        float f = freq * (1.0f + wobble);
        float dt = std::min(f / kSampleRate, 0.45f);
        float v = 0.0f;
        switch (p.osc) {
        case Osc::Pulse:
            v = PulseWave(phase[0], dt, p.duty);
            break;
        case Osc::Triangle:
            v = 4.0f * std::fabs(phase[0] - 0.5f) - 1.0f;
            break;
        case Osc::Saw:
            v = SawWave(phase[0], dt);
            break;
        case Osc::SuperSaw:
            for (int k = 0; k < 3; ++k) v += SawWave(phase[k], dt * kSuperSawDetune[k]) / 3.0f;
            break;
        case Osc::Fm: {
            float index = 2.2f * std::exp(-t / 0.25f) + 0.25f;
            v = std::sin(kTwoPi * phase[0] + index * std::sin(kTwoPi * modPhase));
            modPhase = WrapPhase(modPhase + dt * kBellRatio - std::floor(dt * kBellRatio));
            break;
        }
        case Osc::Organ: {
            float sum = 0.0f;
            float weight = 0.0f;
            for (int h = 0; h < kOrganHarmonics; ++h) {
                float hf = f * kOrganRatio[h];
                if (hf > 0.45f * kSampleRate) break;
                sum += kOrganWeight[h] * std::sin(kTwoPi * std::fmod(phase[0] * kOrganRatio[h], 1.0f));
                weight += kOrganWeight[h];
            }
            v = sum / weight * (1.0f + 0.08f * std::sin(kTwoPi * 6.0f * t));
            break;
        }
        case Osc::Sine:
        case Osc::Pluck:   // plucked strings are rendered by RenderPluck; a sine if one ever lands here
            v = std::sin(kTwoPi * phase[0]);
            break;
        }
        phase[0] = WrapPhase(phase[0] + dt);
        if (p.osc == Osc::SuperSaw) {
            phase[1] = WrapPhase(phase[1] + dt * kSuperSawDetune[1]);
            phase[2] = WrapPhase(phase[2] + dt * kSuperSawDetune[2]);
        }
        low1 += smooth * (v - low1);
        low2 += smooth * (low1 - low2);
        out[i] += low2 * amp * Envelope(p, t, gate);
    }
}

// ---- The drum kit ----

void RenderDrum(Drum drum, size_t frames, float amp, Noise& noise, float* out) {
    float phase = 0.0f;
    float prev = 0.0f;
    float prev2 = 0.0f;
    float low = 0.0f;
    for (size_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float n = noise.Bipolar();
        float high = n - prev;           // first difference: noise tilted bright
        float higher = high - prev2;
        prev2 = high;
        prev = n;
        float v = 0.0f;
        switch (drum) {
        case Drum::Kick: {
            float f = 48.0f + 110.0f * std::exp(-t / 0.03f);
            phase = WrapPhase(phase + f / kSampleRate);
            v = std::sin(kTwoPi * phase) * std::exp(-t / 0.2f) + 0.3f * n * std::exp(-t / 0.002f);
            break;
        }
        case Drum::Snare: {
            phase = WrapPhase(phase + 185.0f / kSampleRate);
            low += 0.35f * (high - low);
            v = 0.6f * low * std::exp(-t / 0.07f) + 0.5f * std::sin(kTwoPi * phase) * std::exp(-t / 0.04f);
            break;
        }
        case Drum::Hat:
            v = 0.35f * higher * std::exp(-t / 0.015f);
            break;
        case Drum::OpenHat:
            v = 0.3f * higher * std::exp(-t / 0.12f);
            break;
        case Drum::Crash:
            low += 0.5f * (high - low);
            v = 0.35f * low * std::exp(-t / 0.5f);
            break;
        case Drum::LowTom:
        case Drum::HighTom: {
            float base = drum == Drum::LowTom ? 85.0f : 130.0f;
            float f = base + base * 0.7f * std::exp(-t / 0.05f);
            phase = WrapPhase(phase + f / kSampleRate);
            v = std::sin(kTwoPi * phase) * std::exp(-t / 0.18f);
            break;
        }
        }
        float fadeIn = std::min(1.0f, t / 0.0005f);
        float fadeOut = std::min(1.0f, static_cast<float>(frames - i) / (0.01f * kSampleRate));
        out[i] += v * amp * fadeIn * fadeOut;
    }
}

float DrumSeconds(Drum drum) {
    switch (drum) {
    case Drum::Kick: return 0.45f;
    case Drum::Snare: return 0.3f;
    case Drum::Hat: return 0.08f;
    case Drum::OpenHat: return 0.5f;
    case Drum::Crash: return 2.0f;
    case Drum::LowTom:
    case Drum::HighTom: return 0.6f;
    }
    return 0.3f;
}

// ---- Voices and the mix ----

void RenderVoiceNotes(const Score& score, const Voice& voice, std::vector<float>& mono) {
    const bool drums = voice.instrument == kDrumKit;
    Patch patch = PatchFor(voice.instrument);
    if (voice.cutoffHz > 0.0f) patch.cutoff = voice.cutoffHz;
    if (voice.attack >= 0.0f) patch.attack = voice.attack;
    if (voice.release >= 0.0f) patch.release = voice.release;
    Noise drumNoise(kDrumSeed);
    Noise touch(kTouchSeed);
    uint32_t noteSeed = kPluckSeed;
    for (const NoteEvent& note : voice.notes) {
        size_t start = static_cast<size_t>(FramesOf(score, note.tick));
        if (start >= mono.size()) continue;
        // A player never hits two notes alike, and leans on the beat.
        float amp = static_cast<float>(note.velocity) / kMaxVelocity * (1.0f + kTouchVariation * touch.Bipolar());
        if (note.tick % kTicksPerBeat != 0) amp *= kOffBeatLevel;
        float* out = mono.data() + start;
        size_t room = mono.size() - start;
        if (drums) {
            Drum drum = static_cast<Drum>(note.pitch);
            RenderDrum(drum, std::min(room, static_cast<size_t>(DrumSeconds(drum) * kSampleRate)), amp, drumNoise, out);
            continue;
        }
        float gate = static_cast<float>(FramesOf(score, note.tick + note.length) - FramesOf(score, note.tick)) /
                     kSampleRate;
        float seconds = gate + std::max(patch.release, kMinRelease);
        size_t frames = std::min(room, static_cast<size_t>(seconds * kSampleRate));
        float freq = Frequency(note.pitch);
        if (patch.osc == Osc::Pluck) {
            noteSeed = noteSeed * kSeedMultiplier + kSeedIncrement;   // each string gets its own burst
            RenderPluck(patch, freq, frames, gate, amp * patch.level, noteSeed, out);
        } else {
            RenderTone(patch, freq, frames, gate, amp * patch.level, out);
        }
    }
}

// ---- The room every voice shares ----

// Comb and all-pass lengths in samples, Freeverb's: spread so their echoes rarely line up and ring.
// The right side's are longer by kRoomSpread so the two sides decorrelate into width.
constexpr int kCombCount = 4;
constexpr size_t kCombLengths[kCombCount] = {1116, 1277, 1422, 1557};
constexpr int kAllPassCount = 2;
constexpr size_t kAllPassLengths[kAllPassCount] = {556, 341};
constexpr size_t kRoomSpread = 23;
constexpr float kRoomFeedback = 0.78f;   // about 0.8 s to fall 60 dB: a stone hall, not a cathedral
constexpr float kRoomDamping = 0.35f;    // high notes die sooner than low ones
constexpr float kAllPassFeedback = 0.5f;
constexpr float kRoomReturn = 0.12f;
constexpr float kDrumSend = 0.08f;
constexpr float kLowSend = 0.05f;        // bass in a room only muddies it
constexpr float kToneSend = 0.22f;

// One side of a Schroeder room: parallel damped combs into series all-passes.
class RoomSide {
public:
    explicit RoomSide(size_t spread) {
        for (int c = 0; c < kCombCount; ++c) combs_[c].assign(kCombLengths[c] + spread, 0.0f);
        for (int a = 0; a < kAllPassCount; ++a) allPasses_[a].assign(kAllPassLengths[a] + spread, 0.0f);
    }

    float Process(float input) {
        float out = 0.0f;
        for (int c = 0; c < kCombCount; ++c) {
            std::vector<float>& line = combs_[c];
            size_t& at = combAt_[c];
            float delayed = line[at];
            damped_[c] = delayed * (1.0f - kRoomDamping) + damped_[c] * kRoomDamping;
            line[at] = input + damped_[c] * kRoomFeedback;
            at = at + 1 == line.size() ? 0 : at + 1;
            out += delayed;
        }
        for (int a = 0; a < kAllPassCount; ++a) {
            std::vector<float>& line = allPasses_[a];
            size_t& at = allPassAt_[a];
            float delayed = line[at];
            line[at] = out + delayed * kAllPassFeedback;
            out = delayed - out;
            at = at + 1 == line.size() ? 0 : at + 1;
        }
        return out;
    }

private:
    std::vector<float> combs_[kCombCount];
    std::vector<float> allPasses_[kAllPassCount];
    size_t combAt_[kCombCount] = {};
    size_t allPassAt_[kAllPassCount] = {};
    float damped_[kCombCount] = {};
};

void AddRoom(const std::vector<float>& send, Stereo& mix) {
    RoomSide left(0);
    RoomSide right(kRoomSpread);
    for (size_t i = 0; i < send.size(); ++i) {
        mix.left[i] += left.Process(send[i]) * kRoomReturn;
        mix.right[i] += right.Process(send[i]) * kRoomReturn;
    }
}

float RoomSend(const Voice& voice) {
    if (voice.reverb >= 0.0f) return voice.reverb;
    if (voice.instrument == kDrumKit) return kDrumSend;
    if (voice.instrument == "bass" || voice.instrument == "triangle") return kLowSend;
    return kToneSend;
}

// Places the voice in the stereo field and adds its ping-pong echo.
void MixVoice(const Score& score, const Voice& voice, const std::vector<float>& mono, Stereo& mix) {
    float angle = (std::clamp(voice.pan, -1.0f, 1.0f) + 1.0f) * static_cast<float>(kPi) / 4.0f;
    float gainLeft = std::cos(angle) * voice.volume;
    float gainRight = std::sin(angle) * voice.volume;
    for (size_t i = 0; i < mono.size(); ++i) {
        mix.left[i] += mono[i] * gainLeft;
        mix.right[i] += mono[i] * gainRight;
    }
    if (voice.echo <= 0.0f) return;
    size_t delay = static_cast<size_t>(FramesOf(score, std::llround(voice.delayBeats * kTicksPerBeat)));
    if (delay == 0) return;
    std::vector<float> echoLeft(mono.size(), 0.0f);
    std::vector<float> echoRight(mono.size(), 0.0f);
    for (size_t i = delay; i < mono.size(); ++i) {
        echoLeft[i] = voice.echo * mono[i - delay] + kEchoFeedback * echoRight[i - delay];
        echoRight[i] = kEchoFeedback * echoLeft[i - delay];
    }
    for (size_t i = 0; i < mono.size(); ++i) {
        mix.left[i] += echoLeft[i] * voice.volume * 0.7f;
        mix.right[i] += echoRight[i] * voice.volume * 0.7f;
    }
}

size_t TailFrames(const Score& score) {
    double tail = kTailSeconds;
    for (const Voice& v : score.voices) {
        if (v.echo <= 0.0f) continue;
        double echoSeconds = v.delayBeats * 60.0 / score.tempo * kEchoRepeats;
        tail = std::max(tail, echoSeconds);
    }
    return static_cast<size_t>(tail * kSampleRate);
}

// Adds everything past the end of the pass onto its start, as the next pass would hear it.
void FoldTail(Stereo& mix, size_t pass) {
    for (size_t i = pass; i < mix.Frames(); ++i) {
        mix.left[i % pass] += mix.left[i];
        mix.right[i % pass] += mix.right[i];
    }
    mix.left.resize(pass);
    mix.right.resize(pass);
}

// Cuts the silence after the last sound and fades the last few milliseconds.
void TrimEnd(Stereo& mix) {
    size_t end = mix.Frames();
    while (end > 0 && std::fabs(mix.left[end - 1]) < kSilence && std::fabs(mix.right[end - 1]) < kSilence) --end;
    mix.left.resize(end);
    mix.right.resize(end);
    size_t fade = std::min(end, static_cast<size_t>(kFadeSeconds * kSampleRate));
    for (size_t k = 0; k < fade; ++k) {
        float g = static_cast<float>(k) / static_cast<float>(fade);
        mix.left[end - 1 - k] *= g;
        mix.right[end - 1 - k] *= g;
    }
}

}  // namespace

bool IsInstrument(std::string_view name) { return FindInstrument(name) != nullptr; }

Stereo RenderScore(const Score& score) {
    const size_t pass = static_cast<size_t>(PassFrames(score));
    const size_t total = pass + TailFrames(score);
    Stereo mix;
    mix.Resize(total);
    std::vector<float> mono(total);
    std::vector<float> roomSend(total, 0.0f);
    for (const Voice& voice : score.voices) {
        std::fill(mono.begin(), mono.end(), 0.0f);
        RenderVoiceNotes(score, voice, mono);
        MixVoice(score, voice, mono, mix);
        const float send = RoomSend(voice) * voice.volume;
        for (size_t i = 0; i < total; ++i) roomSend[i] += mono[i] * send;
    }
    AddRoom(roomSend, mix);
    if (score.loop) {
        FoldTail(mix, pass);
    } else {
        Normalise(mix);
        TrimEnd(mix);
    }
    Normalise(mix, kMusicPeakLevel);
    return mix;
}

}  // namespace sounds
