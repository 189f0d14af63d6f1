// Text: one gothic font, drawn with a one-pixel edge, rendered once per distinct text and colour
// pair and kept, so that menus redrawn every frame render nothing anew.
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "charset.h"
#include "platform_internal.h"

namespace {

// The point size used until SetFontSize is given a positive size that differs from the current
// one.
constexpr int kDefaultFontSize = 18;
constexpr int kEdgeWidth = 1;
// Once every entry is in use, each new text or colour pair evicts the least recently used entry.
constexpr int kCacheEntries = 512;
constexpr size_t kUtf8Bytes = 2048;
// DrawText masks its colours to 24 bits, so a drawn entry can never carry this value and never
// matches a width-only entry for the same bytes.
constexpr uint32_t kWidthOnly = 0xFFFFFFFF;   // colour of cache entries that hold only a width

// IPAGothic is metric-compatible with the gothic font the game asks for.
constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/opentype/ipafont/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
};

// One rendered text. An entry matches only when its bytes, both colours and its edged flag all
// equal the request; the hash only speeds up the comparison.
struct CachedText {
    std::string bytes;          // the code page 932 text
    uint64_t hash = 0;
    uint32_t colour = 0;
    uint32_t edgeColour = 0;
    bool edged = false;
    int width = 0;
    pixman_image_t* image = nullptr;
    // A stamp from useClock; the smallest stamp among used entries marks the eviction victim.
    uint64_t lastUse = 0;
    bool used = false;
};

struct TextState {
    bool started = false;
    bool warned = false;
    int size = kDefaultFontSize;
    bool edged = true;
    TTF_Font* font = nullptr;
    TTF_Font* edgeFont = nullptr;
    CachedText cache[kCacheEntries];
    uint64_t useClock = 0;
};
TextState text;

// Mixes each byte into the running value with an xor and then a multiply, so equal byte strings
// always give equal hashes.
uint64_t HashBytes(const char* s, size_t n) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(s[i]);
        h *= 1099511628211ull;
    }
    return h;
}

void CloseFonts() {
    if (text.font) TTF_CloseFont(text.font);
    if (text.edgeFont) TTF_CloseFont(text.edgeFont);
    text.font = nullptr;
    text.edgeFont = nullptr;
}

void ClearCache() {
    for (CachedText& c : text.cache) {
        if (c.image) pixman_image_unref(c.image);
        c = CachedText();
    }
}

// Fonts open lazily on first lookup and after a size change. Paths are tried in order and the
// first that opens wins. If the edge copy fails, text is drawn without an edge. The missing-font
// warning prints only once per run.
bool OpenFonts() {
    if (text.font) return true;
    if (!text.started) return false;
    for (const char* path : kFontPaths) {
        text.font = TTF_OpenFont(path, text.size);
        if (!text.font) continue;
        text.edgeFont = TTF_OpenFont(path, text.size);
        if (text.edgeFont) TTF_SetFontOutline(text.edgeFont, kEdgeWidth);
        return true;
    }
    if (!text.warned) {
        std::fprintf(stderr, "hoshinagi: no Japanese gothic font found (install fonts-ipafont-gothic); texts will not show\n");
        text.warned = true;
    }
    return false;
}

// Composites an SDL_ttf surface (straight alpha) into a premultiplied picture at (ox, oy).
void PutSurface(pixman_image_t* dst, SDL_Surface* s, int ox, int oy) {
    // Converting first lets the loop read every source as 32-bit ARGB, whatever format SDL_ttf
    // produced.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    const int dw = pixman_image_get_width(dst);
    const int dh = pixman_image_get_height(dst);
    uint32_t* bits = pixman_image_get_data(dst);
    const int stride = pixman_image_get_stride(dst) / 4;
    for (int y = 0; y < argb->h; ++y) {
        int ty = y + oy;
        if (ty < 0 || ty >= dh) continue;
        const uint32_t* src = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            int tx = x + ox;
            if (tx < 0 || tx >= dw) continue;
            uint32_t p = src[x];
            uint32_t a = p >> 24;
            if (a == 0) continue;
            // Premultiplies the source and then blends it over the destination. For example, a
            // pixel with alpha 128 and red 255 becomes red 128; over an empty destination the
            // result is alpha 128, red 128.
            uint32_t r = ((p >> 16) & 0xFF) * a / 255;
            uint32_t g = ((p >> 8) & 0xFF) * a / 255;
            uint32_t b = (p & 0xFF) * a / 255;
            uint32_t& d = bits[ty * stride + tx];
            uint32_t inv = 255 - a;
            uint32_t da = d >> 24, dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
            d = ((a + da * inv / 255) << 24) | ((r + dr * inv / 255) << 16) | ((g + dg * inv / 255) << 8) | (b + db * inv / 255);
        }
    }
    SDL_FreeSurface(argb);
}

SDL_Color ToSdl(uint32_t colour) {
    return SDL_Color{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour), 255};
}

// Renders the text; the picture's (0, 0) lies one edge width up and left of the text origin.
void Render(CachedText& c, const char* utf8) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(text.font, utf8, &w, &h) != 0) return;
    c.width = w;
    // A width-only entry, or an empty text, keeps its measured width and gets no picture.
    if (c.colour == kWidthOnly || w <= 0) return;
    SDL_Surface* body = TTF_RenderUTF8_Blended(text.font, utf8, ToSdl(c.colour));
    if (!body) return;
    SDL_Surface* edge = c.edged && text.edgeFont ? TTF_RenderUTF8_Blended(text.edgeFont, utf8, ToSdl(c.edgeColour)) : nullptr;
    // The edge font's outline makes its surface wider by the edge on each side, so the picture is
    // sized from the body plus two edge widths. The body is placed one edge width in from the top
    // left.
    int iw = body->w + 2 * kEdgeWidth;
    int ih = body->h + 2 * kEdgeWidth;
    c.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, iw, ih, nullptr, 0);
    if (c.image) {
        if (edge) PutSurface(c.image, edge, 0, 0);
        PutSurface(c.image, body, kEdgeWidth, kEdgeWidth);
    }
    if (edge) SDL_FreeSurface(edge);
    SDL_FreeSurface(body);
}

CachedText* Lookup(const char* bytes, size_t n, uint32_t colour, uint32_t edgeColour) {
    // Colour fills the high 32 bits, the edge colour the low ones, and the edged flag flips bit 0.
    uint64_t hash = HashBytes(bytes, n) ^ (static_cast<uint64_t>(colour) << 32) ^ edgeColour ^ (text.edged ? 1u : 0u);
    CachedText* victim = &text.cache[0];
    for (CachedText& c : text.cache) {
        if (c.used && c.hash == hash && c.colour == colour && c.edgeColour == edgeColour &&
            c.edged == text.edged && c.bytes.size() == n && std::memcmp(c.bytes.data(), bytes, n) == 0) {
            c.lastUse = ++text.useClock;
            return &c;
        }
        // Prefers any unused entry; otherwise it keeps the used entry with the oldest lastUse.
        if (!c.used) {
            victim = &c;
        } else if (victim->used && c.lastUse < victim->lastUse) {
            victim = &c;
        }
    }
    // On a missing font or a failed conversion the victim is left untouched, so nothing cached is
    // lost.
    if (!OpenFonts()) return nullptr;
    char utf8[kUtf8Bytes];
    if (Cp932ToUtf8(bytes, static_cast<int>(n), utf8, sizeof utf8) < 0) return nullptr;
    if (victim->image) pixman_image_unref(victim->image);
    *victim = CachedText();
    victim->bytes.assign(bytes, n);
    victim->hash = hash;
    victim->colour = colour;
    victim->edgeColour = edgeColour;
    victim->edged = text.edged;
    victim->used = true;
    victim->lastUse = ++text.useClock;
    Render(*victim, utf8);
    return victim;
}

}  // namespace

bool StartText() {
    if (text.started) return true;
    if (TTF_Init() != 0) return false;
    text.started = true;
    return true;
}

void StopText() {
    // Images and fonts must be released before TTF_Quit shuts SDL_ttf down.
    ClearCache();
    CloseFonts();
    if (text.started) TTF_Quit();
    text.started = false;
}

void SetFontName(const char* /*name*/, int /*charset*/) {
    // The game names one font; IPAGothic stands in for it whatever the name.
}

void SetFontSize(int size) {
    if (size <= 0 || size == text.size) return;
    text.size = size;
    // Cached widths and pictures depend on the size, so they are dropped. The fonts reopen at the
    // new size on the next lookup.
    ClearCache();
    CloseFonts();
}

void SetFontType(int type) {
    bool edged = type == 1;
    // The cache is kept, because the edged flag is part of every entry's key.
    if (edged == text.edged) return;
    text.edged = edged;
}

void DrawText(int x, int y, const char* s, uint32_t colour, uint32_t edgeColour) {
    if (!s || !*s) return;
    CachedText* c = Lookup(s, std::strlen(s), colour & 0x00FFFFFF, edgeColour & 0x00FFFFFF);
    if (!c || !c->image) return;
    // The picture's origin lies one edge width up and left of the text origin, so it is drawn
    // offset by that much.
    CompositeImage(c->image, x - kEdgeWidth, y - kEdgeWidth);
}

int TextWidth(const char* s, int bytes, int /*flags*/) {
    if (!s || bytes <= 0) return 0;
    // Measures only up to the first NUL within `bytes`. Returns 0 when no font could be opened.
    size_t n = strnlen(s, static_cast<size_t>(bytes));
    CachedText* c = Lookup(s, n, kWidthOnly, kWidthOnly);
    return c ? c->width : 0;
}
