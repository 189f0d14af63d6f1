// Span blending with SSE2 on x86-64 (every such processor has it, so no run-time choice is
// needed) and the scalar reference elsewhere. The vector code does the same integer arithmetic
// lane by lane, including the 32-bit add with carries of the scalar form, so pictures are the
// same bits on every machine whichever path drew them.
#include "pixel_spans.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

template <PixelOp op, bool full>
inline void BlendScalar(uint32_t* dst, const uint32_t* src, int n, uint32_t amount) {
    for (int i = 0; i < n; ++i) dst[i] = BlendPixel(dst[i], src[i], op, full ? kFullStrength : amount);
}

#if defined(__SSE2__)

constexpr int kLanes = 4;
constexpr int kAllLanes = 0xFFFF;   // _mm_movemask_epi8 of a vector true in every lane
constexpr int kAlphaOnly = 0xFF;    // broadcasts 16-bit lane 3 of each half
constexpr uint32_t kAlphaMask = 0xFF000000;
constexpr short kRounding = 0x80;
constexpr int kByteShift = 8;

// MulPixel's rounding on 16-bit lanes: x * a + 128 stays below 65536, so no lane overflows.
inline __m128i Mul16(__m128i x, __m128i a) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(kRounding));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, kByteShift)), kByteShift);
}

inline __m128i MulPixels(__m128i p, __m128i aLow, __m128i aHigh) {
    const __m128i zero = _mm_setzero_si128();
    __m128i low = Mul16(_mm_unpacklo_epi8(p, zero), aLow);
    __m128i high = Mul16(_mm_unpackhi_epi8(p, zero), aHigh);
    return _mm_packus_epi16(low, high);
}

inline __m128i MulPixels(__m128i p, __m128i a) { return MulPixels(p, a, a); }

// 255 - alpha of each pixel, in every 16-bit lane of that pixel.
inline __m128i InverseAlpha(__m128i p16) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p16, kAlphaOnly), kAlphaOnly);
    return _mm_xor_si128(a, _mm_set1_epi16(static_cast<short>(kFullStrength)));
}

inline __m128i Over(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    __m128i invLow = InverseAlpha(_mm_unpacklo_epi8(s, zero));
    __m128i invHigh = InverseAlpha(_mm_unpackhi_epi8(s, zero));
    __m128i blended = _mm_add_epi32(s, MulPixels(d, invLow, invHigh));
    // A pixel with no alpha leaves the destination as it was, whatever its colour bits.
    __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(s, _mm_set1_epi32(static_cast<int>(kAlphaMask))), zero);
    return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, blended));
}

// Sprites are mostly fully opaque or fully clear: four such pixels need no arithmetic.
inline bool AllOpaque(__m128i s) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(kAlphaMask));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), alpha)) == kAllLanes;
}

inline bool AllClear(__m128i s) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(kAlphaMask));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), _mm_setzero_si128())) == kAllLanes;
}

template <PixelOp op, bool full>
inline __m128i Blend4(__m128i d, __m128i s, __m128i amount, __m128i rest) {
    if constexpr (op == PixelOp::Source) {
        if constexpr (full) return s;
        return _mm_add_epi32(MulPixels(s, amount), MulPixels(d, rest));
    }
    if constexpr (!full) s = MulPixels(s, amount);
    if constexpr (op == PixelOp::Add) return _mm_adds_epu8(d, s);
    return Over(d, s);
}

template <PixelOp op, bool full>
void BlendVector(uint32_t* dst, const uint32_t* src, int n, uint32_t amount) {
    const __m128i a = _mm_set1_epi16(static_cast<short>(amount));
    const __m128i rest = _mm_set1_epi16(static_cast<short>(kFullStrength - amount));
    int i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        if constexpr (op == PixelOp::Over) {
            if (AllClear(s)) continue;
            if (full && AllOpaque(s)) {
                _mm_storeu_si128(out, s);
                continue;
            }
        }
        _mm_storeu_si128(out, Blend4<op, full>(_mm_loadu_si128(out), s, a, rest));
    }
    BlendScalar<op, full>(dst + i, src + i, n - i, amount);
}

template <PixelOp op, bool full>
void Blend(uint32_t* dst, const uint32_t* src, int n, uint32_t amount) {
    BlendVector<op, full>(dst, src, n, amount);
}

#else

template <PixelOp op, bool full>
void Blend(uint32_t* dst, const uint32_t* src, int n, uint32_t amount) {
    BlendScalar<op, full>(dst, src, n, amount);
}

#endif

template <PixelOp op>
void BlendAt(uint32_t* dst, const uint32_t* src, int n, uint32_t amount) {
    if (amount >= kFullStrength) {
        Blend<op, true>(dst, src, n, kFullStrength);
    } else {
        Blend<op, false>(dst, src, n, amount);
    }
}

}  // namespace

void BlendSpan(uint32_t* dst, const uint32_t* src, int n, PixelOp op, uint32_t amount) {
    switch (op) {
    case PixelOp::Source: BlendAt<PixelOp::Source>(dst, src, n, amount); return;
    case PixelOp::Over: BlendAt<PixelOp::Over>(dst, src, n, amount); return;
    case PixelOp::Add: BlendAt<PixelOp::Add>(dst, src, n, amount); return;
    }
}
