// The field-like frame that chose the drawing path: our platform (pixman and our own mapper)
// against SDL2's software renderer on the same workload in the same run.
//
// Workload per frame: a 640 x 480 backdrop, 300 tiles of 32 x 32, 40 sprites of 64 x 64 (half of
// them mirrored), 30 additive rotated effects of 80 x 80, and N rotated bullets of 24 x 24.
// `--tiny`: one batch of two frames each, not judged (bench_options.h).
#include <SDL.h>

#include <ctime>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "bench_clock.h"
#include "bench_options.h"
#include "platform/platform.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kTiles = 300;
constexpr int kSprites = 40;
constexpr int kEffects = 30;
constexpr int kFrames = 40;
constexpr int kBatches = 7;   // the fastest batch counts: other work on the machine only slows
constexpr int kWarmFrames = 10;
constexpr int kTinyFrames = 2;

// How much each measurement does: the full workload, or a token one with --tiny.
struct Workload {
    int frames = kFrames;
    int batches = kBatches;
    int warmFrames = kWarmFrames;
};
Workload workload;
constexpr int kBulletCounts[] = {0, 200, 1000};
constexpr double kMaxRatioAtZero = 0.35;
constexpr double kMaxRatioAtThousand = 0.40;

uint32_t Pixel(int x, int y, int salt) {
    return 0xFF000000u | static_cast<uint32_t>(((x * 7 + salt) & 0xFF) << 16 | ((y * 5 + salt) & 0xFF) << 8 | ((x ^ y) & 0xFF));
}

// A picture with a transparent border, like a sprite.
std::vector<uint32_t> SpritePixels(int w, int h, int salt, bool keyed) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool border = x < w / 8 || x >= w - w / 8 || y < h / 8 || y >= h - h / 8;
            p[static_cast<size_t>(y) * w + x] = keyed && border ? 0u : Pixel(x, y, salt);
        }
    }
    return p;
}

struct Position {
    int x, y;
    double angle;
};

std::vector<Position> Positions(int count, int seed) {
    std::vector<Position> v;
    uint32_t s = static_cast<uint32_t>(seed) * 2654435761u + 1;
    for (int i = 0; i < count; ++i) {
        s = s * 1664525u + 1013904223u;
        int x = static_cast<int>(s % kWidth);
        s = s * 1664525u + 1013904223u;
        int y = static_cast<int>(s % kHeight);
        v.push_back({x, y, (i % 360) * M_PI / 180.0});
    }
    return v;
}

// Mean frame time of the fastest of several batches.
template <typename Frame>
double FastestBatchMs(Frame frame) {
    for (int i = 0; i < workload.warmFrames; ++i) frame();
    double best = 1e9;
    for (int b = 0; b < workload.batches; ++b) {
        double start = BenchMillis();
        for (int i = 0; i < workload.frames; ++i) frame();
        best = std::min(best, (BenchMillis() - start) / workload.frames);
    }
    return best;
}

// ---- Ours, through the game's own platform operations ----

// Pictures go through a PNG file, as the game's own do, so that their keyed border is really
// transparent when it is loaded.
int OurImage(const std::vector<uint32_t>& pixels, int w, int h) {
    constexpr uint32_t kKeyGreen = 0x00FF00;
    int canvas = MakeOffscreen(w, h, 0);
    SetDrawTarget(canvas);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t p = pixels[static_cast<size_t>(y) * w + x];
            DrawBox(x, y, x + 1, y + 1, (p >> 24) ? (p & 0xFFFFFF) : kKeyGreen, 1);
        }
    }
    SetDrawTarget(kBackBuffer);
    char path[] = "/tmp/compositor-bench-XXXXXX.png";
    int fd = mkstemps(path, 4);
    if (fd >= 0) close(fd);
    SaveImagePng(canvas, path);
    DeleteImage(canvas);
    int image = LoadImage(path, 0);
    std::remove(path);
    return image;
}

double OursMs(int bullets) {
    int backdrop = OurImage(SpritePixels(kWidth, kHeight, 1, false), kWidth, kHeight);
    int tile = OurImage(SpritePixels(32, 32, 2, false), 32, 32);
    int sprite = OurImage(SpritePixels(64, 64, 3, true), 64, 64);
    int effect = OurImage(SpritePixels(80, 80, 4, false), 80, 80);
    int bullet = OurImage(SpritePixels(24, 24, 5, true), 24, 24);
    auto tiles = Positions(kTiles, 1), sprites = Positions(kSprites, 2), effects = Positions(kEffects, 3), shots = Positions(bullets, 4);
    auto frame = [&] {
        ClearTarget();
        DrawImage(0, 0, backdrop, 0);
        for (const Position& p : tiles) DrawImage(p.x / 32 * 32, p.y / 32 * 32, tile, 1);
        for (int i = 0; i < kSprites; ++i) {
            if (i % 2) DrawImageFlipped(sprites[i].x, sprites[i].y, sprite, 1); else DrawImage(sprites[i].x, sprites[i].y, sprite, 1);
        }
        SetBlend(kBlendAdd, 255);
        for (const Position& p : effects) DrawImageRotated(p.x, p.y, 1.0, p.angle, effect, 1, 0);
        SetBlend(kBlendNone, 0);
        for (const Position& p : shots) DrawImageRotated(p.x, p.y, 1.0, p.angle, bullet, 1, 0);
    };
    double ms = FastestBatchMs(frame);
    for (int image : {backdrop, tile, sprite, effect, bullet}) DeleteImage(image);
    return ms;
}

// ---- SDL2's software renderer on the same work ----

SDL_Texture* SdlTexture(SDL_Renderer* r, const std::vector<uint32_t>& pixels, int w, int h, SDL_BlendMode mode) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, mode);
    return t;
}

double SdlMs(int bullets) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* backdrop = SdlTexture(r, SpritePixels(kWidth, kHeight, 1, false), kWidth, kHeight, SDL_BLENDMODE_NONE);
    SDL_Texture* tile = SdlTexture(r, SpritePixels(32, 32, 2, false), 32, 32, SDL_BLENDMODE_BLEND);
    SDL_Texture* sprite = SdlTexture(r, SpritePixels(64, 64, 3, true), 64, 64, SDL_BLENDMODE_BLEND);
    SDL_Texture* effect = SdlTexture(r, SpritePixels(80, 80, 4, false), 80, 80, SDL_BLENDMODE_ADD);
    SDL_Texture* bullet = SdlTexture(r, SpritePixels(24, 24, 5, true), 24, 24, SDL_BLENDMODE_BLEND);
    auto tiles = Positions(kTiles, 1), sprites = Positions(kSprites, 2), effects = Positions(kEffects, 3), shots = Positions(bullets, 4);
    auto frame = [&] {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, backdrop, nullptr, nullptr);
        for (const Position& p : tiles) {
            SDL_Rect d = {p.x / 32 * 32, p.y / 32 * 32, 32, 32};
            SDL_RenderCopy(r, tile, nullptr, &d);
        }
        for (int i = 0; i < kSprites; ++i) {
            SDL_Rect d = {sprites[i].x, sprites[i].y, 64, 64};
            SDL_RenderCopyEx(r, sprite, nullptr, &d, 0.0, nullptr, i % 2 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        for (const Position& p : effects) {
            SDL_Rect d = {p.x - 40, p.y - 40, 80, 80};
            SDL_RenderCopyEx(r, effect, nullptr, &d, p.angle * 180.0 / M_PI, nullptr, SDL_FLIP_NONE);
        }
        for (const Position& p : shots) {
            SDL_Rect d = {p.x - 12, p.y - 12, 24, 24};
            SDL_RenderCopyEx(r, bullet, nullptr, &d, p.angle * 180.0 / M_PI, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(r);
    };
    double ms = FastestBatchMs(frame);
    for (SDL_Texture* t : {backdrop, tile, sprite, effect, bullet}) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const BenchOptions bench = ParseBenchOptions(argc, argv);
    if (!bench.valid) return kBenchUsageError;
    if (bench.tiny) workload = Workload{kTinyFrames, 1, 1};
    PlatformOptions options;
    options.headless = true;
    ConfigurePlatform(options);
    if (InitPlatform() != 0) return 1;
    bool met = true;
    for (int n : kBulletCounts) {
        double ours = OursMs(n);
        double sdl = SdlMs(n);
        double ratio = ours / sdl;
        std::printf("compositor N=%d ours_ms=%.3f sdl_ms=%.3f ratio=%.3f\n", n, ours, sdl, ratio);
        if (n == 0 && ratio > kMaxRatioAtZero) met = false;
        if (n == 1000 && ratio > kMaxRatioAtThousand) met = false;
    }
#if defined(__EMSCRIPTEN__)
    // The ratios are the native build's targets; in a browser the figures are set beside the
    // native ones, and the field frame carries the browser's target.
    (void)met;
    std::printf("compositor targets: the native build's, not judged in a browser\n");
#else
    std::printf("compositor targets (0.35 at N=0, 0.40 at N=1000): %s\n",
                bench.tiny ? "not judged (--tiny)" : met ? "met" : "MISSED");
#endif
    ShutdownPlatform();
    return 0;
}
