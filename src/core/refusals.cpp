// Refused files said once per visit: the lines said since the player last changed place are kept
// as hashes in a small ring, so that nothing is allocated while a frame runs.
#include "core/refusals.h"

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kLineBytes = 4096;
// More different lines than one place can give: a move script, the map it names and that map's
// pictures, or a shop file and its two pictures.
constexpr int kRememberedLines = 16;
constexpr int kUnknownPlace = INT_MIN;
constexpr uint64_t kHashStart = 14695981039346656037ull;   // FNV-1a, 64 bits
constexpr uint64_t kHashPrime = 1099511628211ull;

uint64_t saidLines[kRememberedLines];
int saidCount = 0;
int nextSaid = 0;
int currentPlace = kUnknownPlace;

uint64_t LineHash(const char* line) {
    uint64_t hash = kHashStart;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(line); *p; ++p) {
        hash ^= *p;
        hash *= kHashPrime;
    }
    return hash;
}

bool AlreadySaid(uint64_t hash) {
    for (int i = 0; i < saidCount; ++i) {
        if (saidLines[i] == hash) return true;
    }
    return false;
}

// When the ring is full the oldest line may be said again: better twice than never.
void Remember(uint64_t hash) {
    saidLines[nextSaid] = hash;
    nextSaid = (nextSaid + 1) % kRememberedLines;
    if (saidCount < kRememberedLines) ++saidCount;
}

}  // namespace

void ReportRefusal(const char* format, ...) {
    char line[kLineBytes];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    const uint64_t hash = LineHash(line);
    if (AlreadySaid(hash)) return;
    Remember(hash);
    std::fprintf(stderr, "hoshinagi: %s\n", line);
}

void SetRefusalPlace(int place) {
    if (place == currentPlace) return;
    ForgetRefusals();
    currentPlace = place;
}

void ForgetRefusals() {
    saidCount = 0;
    nextSaid = 0;
    currentPlace = kUnknownPlace;
}
