// Band-limited oscillator shapes shared by the effects and the instruments.
#pragma once

namespace sounds {

// Correction for a step at phase 0 of a wave advancing dt a sample (polyBLEP): removes most of the
// aliasing a naive square or saw would fold back into the audible range.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

inline float WrapPhase(float phase) { return phase >= 1.0f ? phase - 1.0f : phase; }

// Centred on zero: a narrow pulse otherwise carries a DC offset as large as the wave itself.
inline float PulseWave(float phase, float dt, float duty) {
    float v = (phase < duty ? 1.0f : -1.0f) - (2.0f * duty - 1.0f);
    return v + PolyBlep(phase, dt) - PolyBlep(WrapPhase(phase + 1.0f - duty), dt);
}

inline float SawWave(float phase, float dt) { return 2.0f * phase - 1.0f - PolyBlep(phase, dt); }

}  // namespace sounds
