// Pictures: loading, the handle table, offscreens and every drawing operation.
//
// Every picture is a premultiplied ARGB pixman image. Plain blits go through pixman, which has
// SIMD paths for them; mirrored, stretched and rotated draws go through our own nearest-neighbour
// mapper below, which is several times faster than pixman's general transform path on the small
// sprites the game turns, and never allocates. Small pictures turned at their own size (the
// bullets) are drawn from turned cells kept in rotation_cache, so that a bullet costs one
// blended run per row rather than a mapped pixel at a time.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "picture_header.h"
#include "pixel_spans.h"
#include "platform_internal.h"
#include "rotation_cache.h"
#include "safe_write.h"

DrawState drawState;

namespace {

constexpr int kIndexBits = 16;
constexpr int kIndexMask = (1 << kIndexBits) - 1;
constexpr int kGenerationMask = 0x7FFF;     // keeps handles positive
constexpr size_t kOffscreenPoolSize = 8;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr int kFixedShift = 16;
constexpr double kFixedOne = 65536.0;

struct ImageEntry {
    pixman_image_t* pixels = nullptr;   // premultiplied ARGB
    pixman_image_t* opaque = nullptr;   // made on first non-transparent draw of a keyed image
    int generation = 1;
    bool live = false;
    bool offscreen = false;
    bool hasAlpha = false;
    bool drawnOn = false;               // has been a draw target: its pixels may change
    bool hasCells = false;              // may have turned cells in the cache
};

std::vector<ImageEntry> images;
std::vector<int> freeSlots;
pixman_image_t* backBuffer = nullptr;
pixman_image_t* offscreenPool[kOffscreenPoolSize] = {};
size_t offscreenPoolCount = 0;
pixman_image_t* alphaMasks[256] = {};   // solid masks for global alpha, made once

int MakeHandle(int index) { return (images[index].generation << kIndexBits) | index; }

ImageEntry* EntryFor(int handle) {
    if (handle < 0) return nullptr;
    int index = handle & kIndexMask;
    if (index >= static_cast<int>(images.size())) return nullptr;
    ImageEntry& e = images[index];
    if (!e.live || e.generation != (handle >> kIndexBits)) return nullptr;
    return &e;
}

int AddEntry(pixman_image_t* pixels, bool offscreen, bool hasAlpha) {
    int index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        if (images.size() > static_cast<size_t>(kIndexMask)) return kNoHandle;
        images.emplace_back();
        index = static_cast<int>(images.size()) - 1;
    }
    ImageEntry& e = images[index];
    e.pixels = pixels;
    e.opaque = nullptr;
    e.live = true;
    e.offscreen = offscreen;
    e.hasAlpha = hasAlpha;
    e.drawnOn = false;
    e.hasCells = false;
    return MakeHandle(index);
}

uint32_t* Row(pixman_image_t* img, int y) {
    return pixman_image_get_data(img) + static_cast<ptrdiff_t>(y) * (pixman_image_get_stride(img) / 4);
}

inline uint32_t Premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    return (MulPixel(argb | 0xFF000000, a) & 0x00FFFFFF) | (a << 24);
}

pixman_image_t* NewImage(int w, int h) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0);
}

// Converts a loaded surface into a premultiplied picture with the colour key applied.
pixman_image_t* FromSurface(SDL_Surface* loaded, bool* hasAlpha) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    pixman_image_t* img = NewImage(s->w, s->h);
    if (!img) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    bool alpha = false;
    uint32_t key = drawState.colourKey & 0x00FFFFFF;
    for (int y = 0; y < s->h; ++y) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
        uint32_t* dst = Row(img, y);
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = src[x];
            if ((p & 0x00FFFFFF) == key) p = 0;
            if ((p >> 24) != 255) alpha = true;
            dst[x] = Premultiply(p);
        }
    }
    SDL_FreeSurface(s);
    *hasAlpha = alpha;
    return img;
}

bool StreamBytesAt(void* source, int64_t offset, uint8_t* out, size_t count) {
    SDL_RWops* stream = static_cast<SDL_RWops*>(source);
    return SDL_RWseek(stream, offset, RW_SEEK_SET) == offset && SDL_RWread(stream, out, 1, count) == count;
}

// Each format by its own decoder, once its header has been read and its size allowed: a decoder
// chosen by guessing could be one whose header was never looked at.
SDL_Surface* Decode(SDL_RWops* stream, PictureFormat format) {
    if (SDL_RWseek(stream, 0, RW_SEEK_SET) != 0) return nullptr;
    switch (format) {
    case PictureFormat::Png: return IMG_LoadPNG_RW(stream);
    case PictureFormat::Bmp: return IMG_LoadBMP_RW(stream);
    case PictureFormat::Jpeg: return IMG_LoadJPG_RW(stream);
    case PictureFormat::Unknown: break;
    }
    return nullptr;
}

// Through the file layer, so that an archive serving the directory gives the bytes.
SDL_Surface* LoadSurface(const char* path) {
    SDL_RWops* stream = OpenGameFileStream(path);
    if (!stream) return nullptr;
    PictureHeader header;
    SDL_Surface* surface = nullptr;
    if (!ReadPictureHeader(StreamBytesAt, stream, header)) {
        ReportRefusedFile(path, "not a PNG, BMP or JPEG picture");
    } else if (header.width > kMaxPictureSide || header.height > kMaxPictureSide) {
        ReportRefusedFile(path, "a picture larger than any the game draws");
    } else {
        surface = Decode(stream, header.format);
    }
    SDL_RWclose(stream);
    return surface;
}

// Whether any pixel is less than opaque: an opaque picture can be copied instead of blended.
bool HasTransparency(pixman_image_t* img) {
    const int w = pixman_image_get_width(img);
    const int h = pixman_image_get_height(img);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = Row(img, y);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) != 255) return true;
        }
    }
    return false;
}

// The picture drawn when transparency is off: keyed pixels show their key colour again, as they
// would on a display that ignores the alpha channel.
pixman_image_t* OpaqueOf(ImageEntry& e) {
    if (!e.hasAlpha) return e.pixels;
    if (e.opaque) return e.opaque;
    int w = pixman_image_get_width(e.pixels);
    int h = pixman_image_get_height(e.pixels);
    e.opaque = NewImage(w, h);
    if (!e.opaque) return e.pixels;
    uint32_t key = 0xFF000000 | (drawState.colourKey & 0x00FFFFFF);
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = Row(e.pixels, y);
        uint32_t* dst = Row(e.opaque, y);
        for (int x = 0; x < w; ++x) {
            uint32_t p = src[x];
            uint32_t a = p >> 24;
            if (a == 0) {
                dst[x] = key;
            } else if (a == 255) {
                dst[x] = p;
            } else {
                uint32_t r = ((p >> 16) & 0xFF) * 255 / a;
                uint32_t g = ((p >> 8) & 0xFF) * 255 / a;
                uint32_t b = (p & 0xFF) * 255 / a;
                dst[x] = 0xFF000000 | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
            }
        }
    }
    return e.opaque;
}

pixman_image_t* SourceFor(int handle, int transparent) {
    ImageEntry* e = EntryFor(handle);
    if (!e) return nullptr;
    return transparent ? e->pixels : OpaqueOf(*e);
}

// Transparency only matters for pictures that have some: an opaque one is copied, which is
// several times faster than blending every pixel.
bool NeedsBlending(int handle, int transparent) {
    ImageEntry* e = EntryFor(handle);
    return e && transparent && e->hasAlpha;
}

pixman_image_t* MaskFor(int amount) {
    if (amount >= 255) return nullptr;
    return alphaMasks[std::max(0, amount)];
}

// Turned cells hold copies of an image's pixels; they must go when those pixels may change.
void ForgetCellsOf(ImageEntry& e) {
    if (e.hasCells) ForgetTurnedCells(static_cast<int>(&e - images.data()));
    e.hasCells = false;
}

void ReleaseEntry(ImageEntry& e) {
    ForgetCellsOf(e);
    if (e.opaque && e.opaque != e.pixels) pixman_image_unref(e.opaque);
    e.opaque = nullptr;
    if (e.offscreen && offscreenPoolCount < kOffscreenPoolSize) {
        offscreenPool[offscreenPoolCount++] = e.pixels;
    } else if (e.pixels) {
        pixman_image_unref(e.pixels);
    }
    e.pixels = nullptr;
    e.live = false;
    e.generation = (e.generation % kGenerationMask) + 1;
}

// ---- Our own mapper for mirrored, stretched and rotated draws -------------------------------

// Maps destination pixel centres back into the source through
// u = ux*x + uy*y + u0 and v = vx*x + vy*y + v0, nearest neighbour, over the clipped box.
struct Mapping {
    double ux, uy, u0, vx, vy, v0;
};

// Pixels the mapper writes: the current target, or a cell of the cache of turned pictures.
struct Surface {
    uint32_t* bits;
    ptrdiff_t stride;   // in pixels
    int width;
    int height;
};

// floor and ceil without a library call: they run several times per row of every turned sprite.
inline int64_t FloorToInt(double x) {
    int64_t i = static_cast<int64_t>(x);
    return i - (x < static_cast<double>(i) ? 1 : 0);
}

// One source coordinate along the rows of the box: c = row + step * k at the k-th pixel of a
// row, in 16.16 fixed point, valid while 0 <= c < limit. Where a row's valid pixels begin and
// end is a line in y, so it is carried from row to row in floating point rather than solved
// with divisions per row; the estimate is widened and the row's ends are then settled exactly.
struct Axis {
    int64_t row;
    int64_t step;
    int64_t rowStep;
    int64_t limit;
    double low;      // estimate of the first valid k on this row, before widening
    double high;     // estimate of the end of the valid k on this row
    double drift;    // change of both per row

    bool Valid(int64_t k) const {
        int64_t c = row + step * k;
        return c >= 0 && c < limit;
    }
};

// No bound, for a coordinate that does not move along a row.
constexpr double kFar = 1.0e9;
// Rounding in the carried estimate stays far below this many pixels.
constexpr double kSlack = 2.0;

Axis MakeAxis(int64_t row, int64_t step, int64_t rowStep, int64_t limit) {
    Axis a = {row, step, rowStep, limit, -kFar, kFar, 0.0};
    if (step == 0) return a;
    const double inverse = 1.0 / static_cast<double>(step);
    const double p = static_cast<double>(-row) * inverse;
    const double q = static_cast<double>(limit - row) * inverse;
    a.low = std::min(p, q);
    a.high = std::max(p, q);
    a.drift = -static_cast<double>(rowStep) * inverse;
    return a;
}

void NextRow(Axis& a) {
    a.row += a.rowStep;
    a.low += a.drift;
    a.high += a.drift;
}

// The pixels [first, last) of a row of `count` where both coordinates fall inside the source.
// Each coordinate moves the same way along a row, so its valid pixels are one run: once both
// ends of the run are valid, every pixel between them is, and the inner loop needs no test.
bool RowRun(const Axis& u, const Axis& v, int count, int& first, int& last) {
    if ((u.step == 0 && !u.Valid(0)) || (v.step == 0 && !v.Valid(0))) return false;
    const double low = std::clamp(std::max(u.low, v.low) - kSlack, 0.0, static_cast<double>(count));
    const double high = std::clamp(std::min(u.high, v.high) + kSlack, 0.0, static_cast<double>(count));
    // Both are at least zero here, where a cast rounds down.
    first = static_cast<int>(low);
    last = static_cast<int>(high);
    if (high > last) ++last;
    while (first < last && !(u.Valid(first) && v.Valid(first))) ++first;
    while (last > first && !(u.Valid(last - 1) && v.Valid(last - 1))) --last;
    return first < last;
}

// Source pixels are gathered into this many at a time and then blended as a run.
constexpr int kGatherChunk = 256;

// A straight or mirrored row reads one source row one pixel at a time.
void BlendStraightRow(uint32_t* out, const uint32_t* row, bool backwards, int n, PixelOp op, uint32_t amount) {
    if (!backwards) {
        BlendSpan(out, row, n, op, amount);
        return;
    }
    uint32_t buffer[kGatherChunk];
    for (int done = 0; done < n; done += kGatherChunk) {
        const int count = std::min(kGatherChunk, n - done);
        for (int k = 0; k < count; ++k) buffer[k] = row[-(done + k)];
        BlendSpan(out + done, buffer, count, op, amount);
    }
}

void BlendTurnedRow(uint32_t* out, const uint32_t* sbits, ptrdiff_t sstride, int64_t u, int64_t v,
                    int64_t du, int64_t dv, int n, PixelOp op, uint32_t amount) {
    uint32_t buffer[kGatherChunk];
    for (int done = 0; done < n; done += kGatherChunk) {
        const int count = std::min(kGatherChunk, n - done);
        for (int k = 0; k < count; ++k, u += du, v += dv) {
            buffer[k] = sbits[static_cast<ptrdiff_t>(v >> kFixedShift) * sstride + static_cast<ptrdiff_t>(u >> kFixedShift)];
        }
        BlendSpan(out + done, buffer, count, op, amount);
    }
}

// Blends every destination pixel of the box whose centre maps inside the source, with its
// source pixel. Straight and mirrored rows (the common case) step through the source row.
// When `runs` is given, the box lies inside dst and each row's mapped run is written there.
void MapOnto(const Surface& dst, pixman_image_t* src, const Mapping& m, int x0, int y0, int x1, int y1,
             PixelOp op, uint32_t amount, CellRow* runs = nullptr) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, dst.width);
    y1 = std::min(y1, dst.height);
    if (x0 >= x1 || y0 >= y1) return;
    const uint32_t* sbits = pixman_image_get_data(src);
    const ptrdiff_t sstride = pixman_image_get_stride(src) / 4;
    const int64_t du = static_cast<int64_t>(std::llround(m.ux * kFixedOne));
    const int64_t dv = static_cast<int64_t>(std::llround(m.vx * kFixedOne));
    const int64_t one = int64_t{1} << kFixedShift;
    const bool straight = dv == 0 && (du == one || du == -one);
    // Rows step through the source in fixed point too; the error over a whole sprite stays far
    // below a pixel.
    const double cx = x0 + 0.5;
    const double cy = y0 + 0.5;
    const int64_t uStart = FloorToInt((m.ux * cx + m.uy * cy + m.u0) * kFixedOne);
    const int64_t vStart = FloorToInt((m.vx * cx + m.vy * cy + m.v0) * kFixedOne);
    const int64_t duRow = static_cast<int64_t>(std::llround(m.uy * kFixedOne));
    const int64_t dvRow = static_cast<int64_t>(std::llround(m.vy * kFixedOne));
    Axis u = MakeAxis(uStart, du, duRow, static_cast<int64_t>(pixman_image_get_width(src)) << kFixedShift);
    Axis v = MakeAxis(vStart, dv, dvRow, static_cast<int64_t>(pixman_image_get_height(src)) << kFixedShift);
    const int count = x1 - x0;
    for (int y = y0; y < y1; ++y, NextRow(u), NextRow(v)) {
        int first = 0, last = 0;
        if (!RowRun(u, v, count, first, last)) continue;
        if (runs) runs[y - y0] = {static_cast<uint8_t>(first), static_cast<uint8_t>(last), 0, 0};
        uint32_t* out = dst.bits + static_cast<ptrdiff_t>(y) * dst.stride + x0 + first;
        const int64_t uFirst = u.row + du * first;
        const int64_t vFirst = v.row + dv * first;
        if (straight) {
            const uint32_t* row = sbits + static_cast<ptrdiff_t>(vFirst >> kFixedShift) * sstride + static_cast<ptrdiff_t>(uFirst >> kFixedShift);
            BlendStraightRow(out, row, du < 0, last - first, op, amount);
        } else {
            BlendTurnedRow(out, sbits, sstride, uFirst, vFirst, du, dv, last - first, op, amount);
        }
    }
}

Surface TargetSurface() {
    pixman_image_t* t = drawState.target;
    return {pixman_image_get_data(t), pixman_image_get_stride(t) / 4, pixman_image_get_width(t), pixman_image_get_height(t)};
}

// How the current blend mode puts a picture's pixels down, at what strength (0..255); false
// when it puts nothing down.
bool ChooseOp(bool transparent, PixelOp& op, uint32_t& amount) {
    if (!drawState.target) return false;
    op = transparent ? PixelOp::Over : PixelOp::Source;
    int strength = static_cast<int>(kFullStrength);
    if (drawState.blendMode == kBlendAlpha) {
        strength = drawState.blendAmount;
        if (strength <= 0) return false;
        if (!transparent) op = PixelOp::Source;
    } else if (drawState.blendMode == kBlendAdd) {
        op = PixelOp::Add;
        strength = drawState.blendAmount;
    }
    amount = static_cast<uint32_t>(std::clamp(strength, 0, static_cast<int>(kFullStrength)));
    return true;
}

void MapWithBlend(pixman_image_t* src, bool transparent, const Mapping& m, int x0, int y0,
                  int x1, int y1) {
    if (drawState.skipped) return;
    PixelOp op;
    uint32_t amount;
    if (ChooseOp(transparent, op, amount)) MapOnto(TargetSurface(), src, m, x0, y0, x1, y1, op, amount);
}

// ---- Turned cells ----------------------------------------------------------------------------

// Turns each destination point back by the angle about the centre, undoes the scale, then
// mirrors, and lands in the picture's own coordinates.
Mapping TurnMapping(double cx, double cy, double scale, double angle, bool mirrored, int w, int h) {
    double c = std::cos(angle) / scale;
    double s = std::sin(angle) / scale;
    double flip = mirrored ? -1.0 : 1.0;
    double hw = w / 2;
    double hh = h / 2;
    Mapping m;
    m.ux = flip * c;
    m.uy = flip * s;
    m.u0 = flip * (-c * cx - s * cy) + hw;
    m.vx = -s;
    m.vy = c;
    m.v0 = s * cx - c * cy + hh;
    return m;
}

// Half the side of the box a turned picture can cover.
int TurnRadius(int w, int h, double scale) {
    constexpr double kLargestRadius = 1.0e6;
    double radius = std::ceil(std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h) * scale / 2.0) + 1.0;
    return static_cast<int>(std::min(radius, kLargestRadius));
}

constexpr double kTurn = 2.0 * M_PI;
static_assert((kAngleSteps & (kAngleSteps - 1)) == 0);

// The nearest whole step to the angle. Every draw of a cached size goes through its step,
// whether or not its cell is kept, so a picture never depends on what the cache held.
int AngleStep(double angle) {
    constexpr double kStepsPerRadian = kAngleSteps / kTurn;
    constexpr double kLargeAngle = 1.0e9;   // beyond this the product would lose the step
    if (std::fabs(angle) > kLargeAngle) angle = std::fmod(angle, kTurn);
    return static_cast<int>(std::llround(angle * kStepsPerRadian) & (kAngleSteps - 1));
}

// Small pictures (drawn at their own size), not drawn on (so their pixels stay put), and actually
// turned: angle 0 keeps its exact plain and mirrored paths.
bool Turnable(const ImageEntry& e, int w, int h, double angle) {
    return angle != 0.0 && !e.drawnOn && w <= kCellMaxImageSide && h <= kCellMaxImageSide;
}

// Clear pixels at a row's ends change nothing under Over and Add, so those runs skip them.
void FindPaint(TurnedCell& cell) {
    for (int y = 0; y < cell.side; ++y) {
        CellRow& r = cell.rows[y];
        const uint32_t* row = cell.pixels + static_cast<ptrdiff_t>(y) * cell.side;
        int first = r.first, last = r.last;
        while (first < last && row[first] == 0) ++first;
        while (last > first && row[last - 1] == 0) --last;
        r.paintFirst = static_cast<uint8_t>(first);
        r.paintLast = static_cast<uint8_t>(last);
    }
}

TurnedCell* FillCell(const CellKey& key, pixman_image_t* src) {
    const int w = pixman_image_get_width(src);
    const int h = pixman_image_get_height(src);
    const int r = TurnRadius(w, h, 1.0);
    TurnedCell* cell = ClaimTurnedCell(key, 2 * r);
    if (!cell) return nullptr;
    for (int y = 0; y < cell->side; ++y) cell->rows[y] = {};
    const Mapping m = TurnMapping(r, r, 1.0, key.step * (kTurn / kAngleSteps), key.mirrored, w, h);
    const Surface surface = {cell->pixels, cell->side, cell->side, cell->side};
    MapOnto(surface, src, m, 0, 0, cell->side, cell->side, PixelOp::Source, kFullStrength, cell->rows);
    FindPaint(*cell);
    return cell;
}

void BlendCell(const TurnedCell& cell, int left, int top, PixelOp op, uint32_t amount) {
    const Surface t = TargetSurface();
    const bool paintOnly = op != PixelOp::Source;
    const int rowEnd = std::min(cell.side, t.height - top);
    for (int y = std::max(0, -top); y < rowEnd; ++y) {
        const CellRow& r = cell.rows[y];
        const int first = std::max<int>(paintOnly ? r.paintFirst : r.first, -left);
        const int last = std::min<int>(paintOnly ? r.paintLast : r.last, t.width - left);
        if (first >= last) continue;
        uint32_t* out = t.bits + static_cast<ptrdiff_t>(top + y) * t.stride + left + first;
        BlendSpan(out, cell.pixels + static_cast<ptrdiff_t>(y) * cell.side + first, last - first, op, amount);
    }
}

// Draws a small turned picture through its cell, filling the cell first when it is not kept.
// False when the picture is not one the cache takes.
bool DrawThroughCell(int cx, int cy, double angle, int image, int transparent, bool mirrored,
                     pixman_image_t* src) {
    ImageEntry* e = EntryFor(image);
    if (!e || !Turnable(*e, pixman_image_get_width(src), pixman_image_get_height(src), angle)) return false;
    const CellKey key = {image & kIndexMask, e->generation, AngleStep(angle), mirrored, src != e->pixels};
    TurnedCell* cell = FindTurnedCell(key);
    if (!cell) {
        cell = FillCell(key, src);
        if (!cell) return false;
        e->hasCells = true;
    }
    PixelOp op;
    uint32_t amount;
    if (!ChooseOp(NeedsBlending(image, transparent), op, amount)) return true;
    const int r = cell->side / 2;
    BlendCell(*cell, cx - r, cy - r, op, amount);
    return true;
}

// Plain blit of a rectangle of the source through pixman.
void Blit(pixman_image_t* src, bool transparent, int sx, int sy, int dx, int dy, int w, int h) {
    if (!drawState.target || drawState.skipped || w <= 0 || h <= 0) return;
    pixman_op_t op = transparent ? PIXMAN_OP_OVER : PIXMAN_OP_SRC;
    pixman_image_t* mask = nullptr;
    if (drawState.blendMode == kBlendAlpha) {
        if (drawState.blendAmount <= 0) return;
        mask = MaskFor(drawState.blendAmount);
        if (mask) op = PIXMAN_OP_OVER;
    } else if (drawState.blendMode == kBlendAdd) {
        op = PIXMAN_OP_ADD;
        mask = MaskFor(drawState.blendAmount);
    }
    pixman_image_composite32(op, src, mask, drawState.target, sx, sy, 0, 0, dx, dy, w, h);
}

}  // namespace

// ---- Shared with the rest of the platform ---------------------------------------------------

pixman_image_t* BackBuffer() { return backBuffer; }

pixman_image_t* ImageFor(int handle) {
    ImageEntry* e = EntryFor(handle);
    return e ? e->pixels : nullptr;
}

void CompositeImage(pixman_image_t* source, int x, int y) {
    Blit(source, true, 0, 0, x, y, pixman_image_get_width(source), pixman_image_get_height(source));
}

bool StartImages() {
    if (!backBuffer) backBuffer = NewImage(kScreenWidth, kScreenHeight);
    if (!backBuffer) return false;
    for (int a = 0; a < 256; ++a) {
        if (alphaMasks[a]) continue;
        pixman_color_t c = {0, 0, 0, static_cast<uint16_t>(a * 257)};
        alphaMasks[a] = pixman_image_create_solid_fill(&c);
    }
    drawState.target = backBuffer;
    drawState.targetHandle = kBackBuffer;
    pixman_image_t* prev = drawState.target;
    ClearTarget();
    drawState.target = prev;
    return true;
}

void StopImages() {
    DeleteAllImages();
    ForgetAllTurnedCells();
    for (size_t i = 0; i < offscreenPoolCount; ++i) pixman_image_unref(offscreenPool[i]);
    offscreenPoolCount = 0;
    for (auto& m : alphaMasks) {
        if (m) pixman_image_unref(m);
        m = nullptr;
    }
    if (backBuffer) pixman_image_unref(backBuffer);
    backBuffer = nullptr;
    drawState.target = nullptr;
    images.clear();
    images.shrink_to_fit();
    freeSlots.clear();
    freeSlots.shrink_to_fit();
}

// ---- Operations ----------------------------------------------------------------------------

void SetDrawTarget(int target) {
    if (target == kBackBuffer) {
        drawState.target = backBuffer;
        drawState.targetHandle = kBackBuffer;
        return;
    }
    ImageEntry* e = EntryFor(target);
    if (!e) return;
    e->drawnOn = true;
    ForgetCellsOf(*e);
    drawState.target = e->pixels;
    drawState.targetHandle = target;
}

int MakeOffscreen(int width, int height, int /*alphaChannel*/) {
    if (width <= 0 || height <= 0) return kNoHandle;
    pixman_image_t* img = nullptr;
    for (size_t i = 0; i < offscreenPoolCount; ++i) {
        pixman_image_t* p = offscreenPool[i];
        if (pixman_image_get_width(p) == width && pixman_image_get_height(p) == height) {
            img = p;
            offscreenPool[i] = offscreenPool[--offscreenPoolCount];
            break;
        }
    }
    if (!img) img = NewImage(width, height);
    if (!img) return kNoHandle;
    pixman_fill(pixman_image_get_data(img), pixman_image_get_stride(img) / 4, 32, 0, 0, width, height, kOpaqueBlack);
    int handle = AddEntry(img, true, false);
    if (handle == kNoHandle) pixman_image_unref(img);
    return handle;
}

void ClearTarget() {
    pixman_image_t* t = drawState.target;
    if (!t || drawState.skipped) return;
    pixman_fill(pixman_image_get_data(t), pixman_image_get_stride(t) / 4, 32, 0, 0,
                pixman_image_get_width(t), pixman_image_get_height(t), kOpaqueBlack);
}

void CopyTargetToImage(int x1, int y1, int x2, int y2, int image, int /*useAlpha*/) {
    ImageEntry* e = EntryFor(image);
    if (!e || !drawState.target || drawState.skipped || e->pixels == drawState.target) return;
    int w = std::min(x2 - x1, pixman_image_get_width(e->pixels));
    int h = std::min(y2 - y1, pixman_image_get_height(e->pixels));
    if (w <= 0 || h <= 0) return;
    pixman_image_composite32(PIXMAN_OP_SRC, drawState.target, nullptr, e->pixels, x1, y1, 0, 0, 0, 0, w, h);
    if (e->opaque && e->opaque != e->pixels) pixman_image_unref(e->opaque);
    e->opaque = nullptr;
    e->hasAlpha = false;
    e->drawnOn = true;
    ForgetCellsOf(*e);
}

int LoadImage(const char* path, int /*flags*/) {
    SDL_Surface* loaded = LoadSurface(path);
    if (!loaded) return kNoHandle;
    bool hasAlpha = false;
    pixman_image_t* img = FromSurface(loaded, &hasAlpha);
    SDL_FreeSurface(loaded);
    if (!img) return kNoHandle;
    int handle = AddEntry(img, false, hasAlpha);
    if (handle == kNoHandle) pixman_image_unref(img);
    return handle;
}

int LoadImageSheet(const char* path, int count, int columns, int rows, int cellWidth,
                   int cellHeight, int* handles, int /*flags*/) {
    if (count <= 0 || !handles) return -1;
    for (int i = 0; i < count; ++i) handles[i] = kNoHandle;
    if (columns <= 0 || rows <= 0 || cellWidth <= 0 || cellHeight <= 0) return -1;
    SDL_Surface* loaded = LoadSurface(path);
    if (!loaded) return -1;
    bool hasAlpha = false;
    pixman_image_t* whole = FromSurface(loaded, &hasAlpha);
    SDL_FreeSurface(loaded);
    if (!whole) return -1;
    const int w = pixman_image_get_width(whole);
    const int h = pixman_image_get_height(whole);
    for (int i = 0; i < count; ++i) {
        int cx = (i % columns) * cellWidth;
        int cy = (i / columns) * cellHeight;
        // A picture too small for the sheet leaves the missing cells without a handle.
        if (static_cast<int64_t>(cx) + cellWidth > w || static_cast<int64_t>(cy) + cellHeight > h) continue;
        pixman_image_t* cell = NewImage(cellWidth, cellHeight);
        if (!cell) continue;
        pixman_image_composite32(PIXMAN_OP_SRC, whole, nullptr, cell, cx, cy, 0, 0, 0, 0, cellWidth, cellHeight);
        handles[i] = AddEntry(cell, false, hasAlpha && HasTransparency(cell));
        if (handles[i] == kNoHandle) pixman_image_unref(cell);
    }
    pixman_image_unref(whole);
    return 0;
}

int DeleteImage(int image) {
    ImageEntry* e = EntryFor(image);
    if (!e) return -1;
    if (drawState.targetHandle == image) SetDrawTarget(kBackBuffer);
    ReleaseEntry(*e);
    freeSlots.push_back(image & kIndexMask);
    return 0;
}

void DeleteAllImages() {
    for (size_t i = 0; i < images.size(); ++i) {
        if (!images[i].live) continue;
        ReleaseEntry(images[i]);
        freeSlots.push_back(static_cast<int>(i));
    }
    SetDrawTarget(kBackBuffer);
}

int GetImageSize(int image, int* width, int* height) {
    ImageEntry* e = EntryFor(image);
    if (!e) return -1;
    if (width) *width = pixman_image_get_width(e->pixels);
    if (height) *height = pixman_image_get_height(e->pixels);
    return 0;
}

void DrawImage(int x, int y, int image, int transparent) {
    pixman_image_t* src = SourceFor(image, transparent);
    if (!src) return;
    Blit(src, NeedsBlending(image, transparent), 0, 0, x, y, pixman_image_get_width(src), pixman_image_get_height(src));
}

void DrawImageFlipped(int x, int y, int image, int transparent) {
    pixman_image_t* src = SourceFor(image, transparent);
    if (!src) return;
    int w = pixman_image_get_width(src);
    int h = pixman_image_get_height(src);
    Mapping m = {-1.0, 0.0, static_cast<double>(x + w), 0.0, 1.0, static_cast<double>(-y)};
    MapWithBlend(src, NeedsBlending(image, transparent), m, x, y, x + w, y + h);
}

void DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent) {
    pixman_image_t* src = SourceFor(image, transparent);
    if (!src || x1 == x2 || y1 == y2) return;
    int w = pixman_image_get_width(src);
    int h = pixman_image_get_height(src);
    if (x2 - x1 == w && y2 - y1 == h) {
        Blit(src, NeedsBlending(image, transparent), 0, 0, x1, y1, w, h);
        return;
    }
    // u runs from 0 at x1 to w at x2, whichever side x2 lies on, which mirrors when x2 < x1.
    double sx = static_cast<double>(w) / (x2 - x1);
    double sy = static_cast<double>(h) / (y2 - y1);
    Mapping m = {sx, 0.0, -x1 * sx, 0.0, sy, -y1 * sy};
    MapWithBlend(src, NeedsBlending(image, transparent), m, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

void DrawImageRect(int dx, int dy, int sx, int sy, int width, int height, int image,
                   int transparent, int mirrored) {
    pixman_image_t* src = SourceFor(image, transparent);
    if (!src) return;
    // Clip the source rectangle to the picture first, moving the destination along with it.
    if (sx < 0) { dx -= sx; width += sx; sx = 0; }
    if (sy < 0) { dy -= sy; height += sy; sy = 0; }
    width = std::min(width, pixman_image_get_width(src) - sx);
    height = std::min(height, pixman_image_get_height(src) - sy);
    if (width <= 0 || height <= 0) return;
    if (!mirrored) {
        Blit(src, NeedsBlending(image, transparent), sx, sy, dx, dy, width, height);
        return;
    }
    Mapping m = {-1.0, 0.0, static_cast<double>(sx + dx + width), 0.0, 1.0, static_cast<double>(sy - dy)};
    MapWithBlend(src, NeedsBlending(image, transparent), m, dx, dy, dx + width, dy + height);
}

void DrawImageRotated(int cx, int cy, double scale, double angle, int image, int transparent,
                      int mirrored) {
    pixman_image_t* src = SourceFor(image, transparent);
    if (!src || !(scale > 0.0) || !std::isfinite(angle)) return;
    int w = pixman_image_get_width(src);
    int h = pixman_image_get_height(src);
    if (angle == 0.0 && scale == 1.0 && !mirrored) {
        Blit(src, NeedsBlending(image, transparent), 0, 0, cx - w / 2, cy - h / 2, w, h);
        return;
    }
    if (scale == 1.0 && DrawThroughCell(cx, cy, angle, image, transparent, mirrored != 0, src)) return;
    const Mapping m = TurnMapping(cx, cy, scale, angle, mirrored != 0, w, h);
    const int r = TurnRadius(w, h, scale);
    MapWithBlend(src, NeedsBlending(image, transparent), m, cx - r, cy - r, cx + r, cy + r);
}

void DrawImageFile(int x, int y, const char* path, int transparent) {
    int image = LoadImage(path, 0);
    if (image == kNoHandle) return;
    DrawImage(x, y, image, transparent);
    DeleteImage(image);
}

void DrawBox(int x1, int y1, int x2, int y2, uint32_t colour, int filled) {
    pixman_image_t* t = drawState.target;
    if (!t || drawState.skipped) return;
    if (!filled) {
        DrawBox(x1, y1, x2, y1 + 1, colour, 1);
        DrawBox(x1, y2 - 1, x2, y2, colour, 1);
        DrawBox(x1, y1 + 1, x1 + 1, y2 - 1, colour, 1);
        DrawBox(x2 - 1, y1 + 1, x2, y2 - 1, colour, 1);
        return;
    }
    int left = std::max(std::min(x1, x2), 0);
    int right = std::min(std::max(x1, x2), pixman_image_get_width(t));
    int top = std::max(std::min(y1, y2), 0);
    int bottom = std::min(std::max(y1, y2), pixman_image_get_height(t));
    if (left >= right || top >= bottom) return;
    uint32_t solid = 0xFF000000 | (colour & 0x00FFFFFF);
    if (drawState.blendMode == kBlendNone || (drawState.blendMode == kBlendAlpha && drawState.blendAmount >= 255)) {
        pixman_fill(pixman_image_get_data(t), pixman_image_get_stride(t) / 4, 32, left, top, right - left, bottom - top, solid);
        return;
    }
    uint32_t amount = static_cast<uint32_t>(std::clamp(drawState.blendAmount, 0, 255));
    if (amount == 0) return;
    uint32_t s = MulPixel(solid, amount);
    bool add = drawState.blendMode == kBlendAdd;
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = Row(t, y);
        for (int x = left; x < right; ++x) {
            row[x] = add ? AddSaturate(row[x], s) : s + MulPixel(row[x], 255 - amount);
        }
    }
}

void SetDrawingSkipped(int skipped) { drawState.skipped = skipped != 0; }

void SetBlend(int mode, int amount) {
    drawState.blendMode = (mode == kBlendAlpha || mode == kBlendAdd) ? mode : kBlendNone;
    drawState.blendAmount = std::clamp(amount, 0, 255);
    if (drawState.blendMode == kBlendNone) drawState.blendAmount = 255;
}

void SetTransparentColour(int r, int g, int b) {
    drawState.colourKey = ColorOf(r, g, b);
}

uint32_t ColorOf(int r, int g, int b) {
    return (static_cast<uint32_t>(r & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
}

uint32_t ReadPixel(int image, int x, int y) {
    pixman_image_t* img = image == kBackBuffer ? backBuffer : ImageFor(image);
    if (!img || x < 0 || y < 0 || x >= pixman_image_get_width(img) || y >= pixman_image_get_height(img)) return 0;
    return Row(img, y)[x];
}

namespace {

// A PNG is encoded into memory and then written as any file of ours is (safe_write.h): never
// through a link planted at its name, never half a picture in place.
size_t AppendToVector(SDL_RWops* context, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context->hidden.unknown.data1);
    const auto* first = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), first, first + size * count);
    return count;
}

Sint64 VectorSize(SDL_RWops* context) {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(context->hidden.unknown.data1)->size());
}

// The encoder only appends; it may ask where it is, never go back.
Sint64 VectorSeek(SDL_RWops* context, Sint64 offset, int whence) {
    const Sint64 end = VectorSize(context);
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? end : -1;
}

int CloseVectorWriter(SDL_RWops* context) {
    SDL_FreeRW(context);
    return 0;
}

bool EncodePng(SDL_Surface* surface, std::vector<uint8_t>& png) {
    SDL_RWops* writer = SDL_AllocRW();
    if (!writer) return false;
    writer->type = SDL_RWOPS_UNKNOWN;
    writer->size = VectorSize;
    writer->seek = VectorSeek;
    writer->read = nullptr;
    writer->write = AppendToVector;
    writer->close = CloseVectorWriter;
    writer->hidden.unknown.data1 = &png;
    return IMG_SavePNG_RW(surface, writer, 1) == 0 && !png.empty();
}

}  // namespace

bool EncodeImagePng(int image, std::vector<uint8_t>& png) {
    pixman_image_t* img = image == kBackBuffer ? backBuffer : ImageFor(image);
    if (!img) return false;
    int w = pixman_image_get_width(img);
    int h = pixman_image_get_height(img);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = Row(img, y);
        uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < w; ++x) {
            uint32_t p = src[x];
            uint32_t a = p >> 24;
            if (a != 0 && a != 255) {
                uint32_t r = std::min(((p >> 16) & 0xFF) * 255 / a, 255u);
                uint32_t g = std::min(((p >> 8) & 0xFF) * 255 / a, 255u);
                uint32_t b = std::min((p & 0xFF) * 255 / a, 255u);
                p = (a << 24) | (r << 16) | (g << 8) | b;
            }
            dst[x] = p;
        }
    }
    const bool encoded = EncodePng(s, png);
    SDL_FreeSurface(s);
    return encoded;
}

int SaveImagePng(int image, const char* path) {
    std::vector<uint8_t> png;
    if (!EncodeImagePng(image, png)) return -1;
    return SafeWriteSystemFile(path, png.data(), static_cast<int64_t>(png.size())) == 1 ? 0 : -1;
}

int LiveImageCount() {
    return static_cast<int>(std::count_if(images.begin(), images.end(), [](const ImageEntry& e) { return e.live; }));
}
