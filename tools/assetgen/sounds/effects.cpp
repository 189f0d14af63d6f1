/*
 * Synthesises the game's sound effects from a table of Tone voices, one Effect per output file.
 * RenderEffect looks the file name up, sizes a buffer to the latest-ending tone plus a short tail,
 * mixes each tone into it with RenderTone, normalises the result and then scales it by the
 * effect's loudness. Each tone is an oscillator with an exponential pitch glide, optional vibrato
 * and a one-pole low-pass, shaped by Envelope. Every tone of an effect draws from one shared Noise
 * seeded with kNoiseSeed, so reordering tones changes the noise heard. WriteEffects renders and
 * writes the whole table and stops at the first file it cannot write.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "oscillators.h"
#include "pcm.h"

namespace sounds {

namespace {

enum class Wave { Square, Triangle, Saw, Sine, Noise };

// One voice of an effect: an enveloped oscillator whose pitch glides exponentially over its length.
struct Tone {
    float start;           // seconds into the effect
    // For Noise, fromHz and toHz set how often a new random value is held rather than a pitch.
    Wave wave;
    float fromHz;
    float toHz;
    float attack;          // seconds of linear rise, never zero so nothing clicks
    float hold;            // seconds at full level
    float release;         // seconds of quadratic fall to silence
    // Multiplies the tone into the mix before the whole effect is normalised.
    float level = 1.0f;
    float duty = 0.5f;     // square only
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the pitch
    float cutoffHz = 0.0f;      // one-pole low-pass; 0 leaves the tone bright
};

// file is both the lookup key for RenderEffect and the output name WriteEffects writes.
struct Effect {
    const char* file;
    float loudness;  // peak relative to the loudest effects, so menu ticks stay below explosions
    std::vector<Tone> tones;
};

// Envelope and ToneLength both clamp attack to at least this value, so the two agree on a tone's
// length.
constexpr float kMinAttack = 0.002f;
constexpr float kDefaultCutoff = 9000.0f;  // tames the upper harmonics of raw squares
// Silence after the last tone ends, so the final sample falls to zero instead of being cut off.
constexpr float kTailSeconds = 0.005f;
constexpr uint32_t kNoiseSeed = 0x5EED1234u;

float Envelope(const Tone& tone, float t) {
    // A linear rise over attack, full level for hold, then (1 - t/release) squared; e.g. with
    // release 0.1, a point 0.05 s into the release gives 0.5 squared = 0.25.
    float attack = std::max(tone.attack, kMinAttack);
    if (t < attack) return t / attack;
    t -= attack;
    if (t < tone.hold) return 1.0f;
    t -= tone.hold;
    // A zero release ends the tone abruptly after the hold, and any time past the release gives
    // silence.
    if (tone.release <= 0.0f || t >= tone.release) return 0.0f;
    float left = 1.0f - t / tone.release;
    return left * left;
}

float ToneLength(const Tone& tone) { return std::max(tone.attack, kMinAttack) + tone.hold + tone.release; }

void RenderTone(const Tone& tone, std::vector<float>& out, Noise& noise) {
    const float length = ToneLength(tone);
    // Start and count are truncated to whole samples.
    const size_t first = static_cast<size_t>(tone.start * kSampleRate);
    const size_t count = static_cast<size_t>(length * kSampleRate);
    const float cutoff = tone.cutoffHz > 0.0f ? tone.cutoffHz : kDefaultCutoff;
    // The coefficient of the one-pole low-pass (1 - exp(-2 pi fc / fs)); a lower cutoff gives a
    // smaller step and a duller tone.
    const float smooth = 1.0f - std::exp(-2.0f * static_cast<float>(kPi) * cutoff / kSampleRate);
    float phase = 0.0f;
    // One noise value is drawn here for every tone, whatever its wave, and one more at each phase
    // wrap, so every tone uses up values from the shared generator.
    float held = noise.Bipolar();
    float filtered = 0.0f;
    float triangle = 0.0f;
    // Samples that would fall past the buffer are dropped, so a tone running beyond the computed
    // length is cut short.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        // Exponential glide over the tone's whole length: for 1500 to 420 Hz, halfway through
        // gives 1500 * sqrt(0.28), about 794 Hz.
        float glide = std::pow(tone.toHz / tone.fromHz, t / length);
        float vibrato = 1.0f + tone.vibratoDepth * std::sin(2.0f * static_cast<float>(kPi) * tone.vibratoHz * t);
        // The phase step in cycles per sample is capped at 0.5, so pitch never exceeds half the
        // sample rate even with vibrato on top.
        float dt = std::min(tone.fromHz * glide * vibrato / kSampleRate, 0.5f);
        float value = 0.0f;
        switch (tone.wave) {
        case Wave::Square: {
            value = PulseWave(phase, dt, tone.duty);
            break;
        }
        case Wave::Triangle: {
            // A leaky integral of a band-limited square: a triangle without the sharp corners' aliasing.
            float square = phase < 0.5f ? 1.0f : -1.0f;
            square += PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.5f, 1.0f), dt);
            // While the square is +1 for half a period (0.5/dt samples), each step adds 4 * dt, so
            // the sum climbs by 2 per half period, a swing of -1 to +1; the 0.999 leak keeps it
            // from drifting.
            triangle = 0.999f * triangle + 4.0f * dt * square;
            value = triangle;
            break;
        }
        case Wave::Saw:
            value = SawWave(phase, dt);
            break;
        case Wave::Sine:
            value = std::sin(2.0f * static_cast<float>(kPi) * phase);
            break;
        case Wave::Noise:
            // Sample-and-hold noise: the value changes only when the phase wraps, so higher
            // frequencies give brighter hiss.
            value = held;
            break;
        }
        phase += dt;
        if (phase >= 1.0f) {
            phase -= 1.0f;
            held = noise.Bipolar();
        }
        // The low-pass runs on every wave, noise included; it starts from zero, so it also softens
        // the first samples.
        filtered += smooth * (value - filtered);
        // Tones are added into out, so overlapping tones sum; Normalise in RenderEffect later
        // brings the peak back into range.
        out[first + i] += filtered * Envelope(tone, t) * tone.level;
    }
}

// Short forms for the table below.
Tone Sq(float start, float from, float to, float hold, float release, float duty = 0.5f) {
    // Brace initialisation fills Tone's fields in declaration order; level 1.0 has to be written
    // out here only so that duty can follow it.
    return {start, Wave::Square, from, to, 0.002f, hold, release, 1.0f, duty};
}
Tone Tri(float start, float from, float to, float hold, float release) {
    return {start, Wave::Triangle, from, to, 0.003f, hold, release};
}
Tone Sine(float start, float from, float to, float hold, float release) {
    return {start, Wave::Sine, from, to, 0.003f, hold, release};
}
Tone Saw(float start, float from, float to, float hold, float release) {
    return {start, Wave::Saw, from, to, 0.002f, hold, release};
}
Tone Hiss(float start, float from, float to, float hold, float release, float cutoff = 0.0f) {
    // from and to here glide the noise's hold rate; a cutoff of 0 means RenderTone uses
    // kDefaultCutoff.
    Tone t{start, Wave::Noise, from, to, 0.002f, hold, release};
    t.cutoffHz = cutoff;
    return t;
}
Tone Level(Tone t, float level) {
    t.level = level;
    return t;
}
Tone Vibrato(Tone t, float hz, float depth) {
    t.vibratoHz = hz;
    t.vibratoDepth = depth;
    return t;
}
Tone Soft(Tone t, float cutoff) {
    t.cutoffHz = cutoff;
    return t;
}

const std::vector<Effect>& Effects() {
    // Built once, on the first call; FindEffect, EffectNames and WriteEffects all read this same
    // table.
    static const std::vector<Effect> effects = {
        // Menus: a rising pair confirms, a falling pair cancels, one short tick moves the cursor.
        {"se_ok.wav", 0.4f, {Sq(0.0f, 988, 988, 0.035f, 0.02f), Sq(0.05f, 1480, 1480, 0.05f, 0.07f)}},
        {"se_cansel.wav", 0.42f, {Sq(0.0f, 784, 784, 0.035f, 0.02f, 0.25f), Sq(0.05f, 523, 523, 0.05f, 0.07f, 0.25f)}},
        {"se_select.wav", 0.4f, {Sq(0.0f, 1319, 1319, 0.018f, 0.025f, 0.25f)}},
        // The five shots, from a plain pew to a sparkling spell.
        {"se_shot01.wav", 0.5f, {Sq(0.0f, 1500, 420, 0.02f, 0.07f, 0.25f)}},
        {"se_shot02.wav", 0.5f,
         {Sq(0.0f, 1100, 300, 0.03f, 0.1f, 0.125f), Level(Sq(0.0f, 1160, 320, 0.03f, 0.1f, 0.5f), 0.6f)}},
        {"se_shot03.wav", 0.5f, {Vibrato(Saw(0.0f, 3200, 900, 0.06f, 0.1f), 40.0f, 0.06f),
                                 Level(Soft(Sq(0.0f, 1600, 450, 0.06f, 0.1f, 0.125f), 5000), 0.5f)}},
        {"se_shot04.wav", 0.65f, {Hiss(0.0f, 5000, 600, 0.02f, 0.12f, 4000), Sq(0.0f, 320, 70, 0.03f, 0.13f)}},
        {"se_shot05.wav", 0.5f,
         {Vibrato(Sine(0.0f, 1568, 1568, 0.02f, 0.12f), 12.0f, 0.01f),
          Vibrato(Sine(0.04f, 2093, 2093, 0.02f, 0.12f), 12.0f, 0.01f),
          Vibrato(Level(Sine(0.08f, 2637, 2637, 0.02f, 0.15f), 0.8f), 12.0f, 0.01f),
          Level(Tri(0.0f, 800, 1600, 0.05f, 0.1f), 0.5f)}},
        {"se_change.wav", 0.5f,
         {Sq(0.0f, 523, 523, 0.025f, 0.01f, 0.25f), Sq(0.035f, 659, 659, 0.025f, 0.01f, 0.25f),
          Sq(0.07f, 784, 784, 0.025f, 0.01f, 0.25f), Sq(0.105f, 1047, 1047, 0.03f, 0.08f, 0.25f)}},
        {"se_shield.wav", 0.55f,
         {Vibrato(Tri(0.0f, 220, 880, 0.15f, 0.2f), 14.0f, 0.08f), Level(Sine(0.05f, 1760, 2640, 0.1f, 0.2f), 0.35f)}},
        // Movement: a springy rise for the jump, a soft thud for the landing.
        {"se_jump01.wav", 0.33f, {Soft(Sq(0.0f, 280, 760, 0.05f, 0.08f, 0.5f), 4000)}},
        {"se_jump02.wav", 0.4f, {Hiss(0.0f, 1200, 300, 0.005f, 0.05f, 1500), Tri(0.0f, 140, 60, 0.01f, 0.06f)}},
        // Damage: a metallic clink when nothing is hurt, harsh bursts when something is.
        {"se_nodamage.wav", 0.45f,
         {Sine(0.0f, 2794, 2794, 0.005f, 0.12f), Level(Sine(0.0f, 4186, 4186, 0.004f, 0.08f), 0.6f),
          Level(Hiss(0.0f, 20000, 20000, 0.002f, 0.01f), 0.3f)}},
        {"se_hit01.wav", 0.75f, {Hiss(0.0f, 4000, 800, 0.03f, 0.16f, 5000), Sq(0.0f, 440, 90, 0.05f, 0.17f)}},
        {"se_hit02.wav", 0.55f, {Hiss(0.0f, 8000, 2000, 0.01f, 0.05f), Sq(0.0f, 700, 180, 0.02f, 0.06f, 0.25f)}},
        {"se_enemy_shot01.wav", 0.45f, {Vibrato(Sq(0.0f, 420, 960, 0.03f, 0.07f, 0.125f), 30.0f, 0.05f)}},
        // The box: a latch that clicks and creaks (it is waited for, so it stays short), then a reveal.
        {"se_boxopen01.wav", 0.6f,
         {Hiss(0.0f, 6000, 3000, 0.004f, 0.02f), Soft(Sq(0.02f, 140, 230, 0.06f, 0.06f, 0.3f), 2500),
          Hiss(0.18f, 5000, 2500, 0.004f, 0.03f), Level(Tri(0.18f, 330, 330, 0.02f, 0.06f), 0.7f)}},
        {"se_boxopen02.wav", 0.6f,
         {Sq(0.0f, 784, 784, 0.04f, 0.02f, 0.25f), Sq(0.07f, 988, 988, 0.04f, 0.02f, 0.25f),
          Sq(0.14f, 1175, 1175, 0.04f, 0.02f, 0.25f), Vibrato(Sq(0.21f, 1568, 1568, 0.12f, 0.3f, 0.25f), 6.0f, 0.006f),
          Level(Tri(0.21f, 784, 784, 0.12f, 0.3f), 0.6f)}},
        // Pickups: the coin's two-note ring, a brighter run for LP, MP and keys.
        {"se_itemget01.wav", 0.38f, {Sq(0.0f, 988, 988, 0.05f, 0.005f), Sq(0.06f, 1319, 1319, 0.08f, 0.22f)}},
        {"se_itemget02.wav", 0.5f,
         {Tri(0.0f, 659, 659, 0.04f, 0.01f), Tri(0.05f, 880, 880, 0.04f, 0.01f), Tri(0.1f, 1319, 1319, 0.06f, 0.2f),
          Level(Sq(0.1f, 2637, 2637, 0.03f, 0.15f, 0.25f), 0.3f)}},
        {"se_fieldicon.wav", 0.35f, {Sine(0.0f, 1760, 1760, 0.03f, 0.03f), Sine(0.05f, 2637, 2637, 0.03f, 0.08f)}},
        {"se_warp.wav", 0.55f,
         {Vibrato(Sq(0.0f, 200, 1800, 0.45f, 0.2f, 0.25f), 18.0f, 0.05f),
          Level(Vibrato(Tri(0.0f, 1600, 300, 0.45f, 0.2f), 9.0f, 0.04f), 0.6f)}},
        {"se_recovery.wav", 0.5f,
         {Tri(0.0f, 523, 523, 0.04f, 0.05f), Tri(0.06f, 659, 659, 0.04f, 0.05f), Tri(0.12f, 784, 784, 0.04f, 0.05f),
          Tri(0.18f, 1047, 1047, 0.04f, 0.05f), Tri(0.24f, 1319, 1319, 0.04f, 0.05f),
          Vibrato(Tri(0.3f, 1568, 1568, 0.1f, 0.35f), 7.0f, 0.008f),
          Level(Sine(0.3f, 3136, 3136, 0.05f, 0.3f), 0.3f)}},
        {"se_shoping.wav", 0.55f,
         {Hiss(0.0f, 9000, 4000, 0.01f, 0.05f), Sine(0.04f, 1319, 1319, 0.03f, 0.1f),
          Sine(0.04f, 1760, 1760, 0.03f, 0.1f), Sine(0.16f, 2637, 2637, 0.05f, 0.35f),
          Level(Sine(0.16f, 3520, 3520, 0.05f, 0.3f), 0.6f)}},
        {"se_windowopen.wav", 0.4f, {Tri(0.0f, 440, 1320, 0.03f, 0.06f), Level(Sine(0.02f, 1760, 2640, 0.02f, 0.06f), 0.3f)}},
        {"se_windowclose.wav", 0.4f, {Tri(0.0f, 1320, 440, 0.03f, 0.06f), Level(Sine(0.0f, 2640, 1760, 0.02f, 0.06f), 0.3f)}},
        {"se_bom01.wav", 1.0f,
         {Hiss(0.0f, 3000, 120, 0.08f, 0.75f, 3500), Level(Sine(0.0f, 90, 28, 0.05f, 0.5f), 0.9f),
          Level(Hiss(0.0f, 12000, 6000, 0.01f, 0.06f), 0.5f)}},
    };
    // The reference stays valid for the rest of the program, since the table is a function-local
    // static.
    return effects;
}

// A linear search by exact file name; nullptr when none matches.
const Effect* FindEffect(const std::string& file) {
    for (const Effect& e : Effects()) {
        if (file == e.file) return &e;
    }
    return nullptr;
}

}  // namespace

std::vector<float> RenderEffect(const std::string& file) {
    const Effect* effect = FindEffect(file);
    // An unknown name gives an empty buffer instead of an error.
    if (!effect) return {};
    float seconds = 0.0f;
    // The buffer must cover the latest tone end: for se_ok that is max(0.057, 0.172) seconds, plus
    // the 0.005 tail, so 0.177 s.
    for (const Tone& t : effect->tones) seconds = std::max(seconds, t.start + ToneLength(t));
    std::vector<float> out(static_cast<size_t>((seconds + kTailSeconds) * kSampleRate), 0.0f);
    // A fresh generator for each render, so one effect's noise does not depend on which effects
    // were rendered before it.
    Noise noise(kNoiseSeed);
    for (const Tone& t : effect->tones) RenderTone(t, out, noise);
    // Normalise runs before the loudness factor, so loudness scales the normalised signal instead
    // of being undone by it.
    Normalise(out);
    for (float& s : out) s *= effect->loudness;
    return out;
}

std::vector<std::string> EffectNames() {
    std::vector<std::string> names;
    // Names come out in table order.
    for (const Effect& e : Effects()) names.emplace_back(e.file);
    return names;
}

int WriteEffects(const std::string& dir) {
    for (const Effect& e : Effects()) {
        std::string path = dir + "/" + e.file;
        // Returns at the first failed write; files written before it stay on disk.
        if (!WriteWav(path, RenderEffect(e.file), nullptr)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace sounds
