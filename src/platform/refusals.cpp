// Files refused for what they claim to be: each is said once on stderr, however often the game
// asks for it (a picture drawn every frame, a map looked for at every step). The names already
// said are remembered by a hash in a fixed table; past its size the oldest are forgotten.
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "platform_internal.h"

namespace {

constexpr int kRemembered = 64;
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

struct Said {
    uint64_t hashes[kRemembered] = {};
    int count = 0;
    int next = 0;
};
Said said;

uint64_t HashOf(const char* a, const char* b) {
    uint64_t h = kFnvOffset;
    for (const char* text : {a, b}) {
        for (const char* p = text; *p; ++p) h = (h ^ static_cast<uint8_t>(*p)) * kFnvPrime;
        h *= kFnvPrime;   // a zero byte between the two: "ab"+"c" is not "a"+"bc"
    }
    return h;
}

bool AlreadySaid(uint64_t hash) {
    for (int i = 0; i < said.count; ++i) {
        if (said.hashes[i] == hash) return true;
    }
    said.hashes[said.next] = hash;
    said.next = (said.next + 1) % kRemembered;
    if (said.count < kRemembered) ++said.count;
    return false;
}

}  // namespace

void ReportRefusedFile(const char* name, const char* reason) {
    if (!name || !reason || AlreadySaid(HashOf(name, reason))) return;
    char shown[kMaxPathBytes];
    if (GamePathToSystem(name, shown, sizeof shown) < 0 && TextToUtf8(name, shown, sizeof shown) < 0) {
        std::snprintf(shown, sizeof shown, "(a file with an unreadable name)");
    }
    std::fprintf(stderr, "hoshinagi: %s is refused: %s\n", shown, reason);
}
