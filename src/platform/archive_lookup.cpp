// Archive lookup of game paths: see archive_lookup.h. Nothing here allocates: the map change asks
// whether a map file exists every frame the player falls at the bottom of a map.
#include "archive_lookup.h"

#include <unistd.h>

#include <cstddef>
#include <cstring>

#include "archive_format.h"
#include "charset.h"
#include "platform.h"

namespace {

constexpr size_t kMaxExtensionBytes = 15;
constexpr int kMaxDepth = kMaxPathBytes / 2;   // components of a path, each at least "/x"

char extension[kMaxExtensionBytes + 1] = "";   // empty: archives are not looked for
// Only directories below this one (the game's own, absolute and normal) may be served by
// archives: an archive named after the game directory, or after any directory above it, lies
// outside the game and must not replace what the game reads. Empty: none may.
char root[kMaxPathBytes] = "";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Appends `length` bytes of `text` to `out` (holding `n` bytes) and zero-terminates it.
bool Append(char* out, size_t size, size_t& n, const char* text, size_t length) {
    if (n + length + 1 > size) return false;
    std::memcpy(out + n, text, length);
    n += length;
    out[n] = '\0';
    return true;
}

// `path` made absolute and normal in `out`: "/a/b/c", '/' separated, without "." or "..".
bool AbsolutePath(const char* path, char* out, size_t size) {
    char joined[kMaxPathBytes];
    size_t n = 0;
    joined[0] = '\0';
    if (!IsSeparator(path[0])) {
        char cwd[kMaxPathBytes];
        if (!getcwd(cwd, sizeof cwd) || Utf8ToCp932(cwd, joined, sizeof joined) < 0) return false;
        n = std::strlen(joined);
        if (!Append(joined, sizeof joined, n, "/", 1)) return false;
    }
    if (!Append(joined, sizeof joined, n, path, std::strlen(path))) return false;

    size_t starts[kMaxDepth];   // where each kept component begins in `out`, to drop it at ".."
    int depth = 0;
    size_t length = 0;
    out[0] = '\0';
    for (size_t i = 0; joined[i] != '\0';) {
        while (IsSeparator(joined[i])) ++i;
        const size_t begin = i;
        while (joined[i] != '\0' && !IsSeparator(joined[i])) {
            const bool pair = IsTwoByteCharacter(kCodePageShiftJis, static_cast<uint8_t>(joined[i]),
                                                 static_cast<uint8_t>(joined[i + 1]));
            i += pair ? 2 : 1;
        }
        const size_t count = i - begin;
        const char* name = joined + begin;
        if (count == 0 || (count == 1 && name[0] == '.')) continue;
        if (count == 2 && name[0] == '.' && name[1] == '.') {
            if (depth > 0) length = starts[--depth];
            out[length] = '\0';
            continue;
        }
        if (depth == kMaxDepth) return false;
        starts[depth++] = length;
        if (!Append(out, size, length, "/", 1) || !Append(out, size, length, name, count)) return false;
    }
    if (length == 0) return Append(out, size, length, "/", 1);
    return true;
}

constexpr ptrdiff_t kOutsideRoot = -1;

// Where the part of an absolute path below the root begins (at its separator: "/data/a.png"), or
// kOutsideRoot when the path does not lie below the root.
ptrdiff_t BelowRoot(const char* absolute) {
    if (std::strcmp(root, "/") == 0) return 0;
    const size_t n = std::strlen(root);
    if (std::strncmp(absolute, root, n) != 0 || absolute[n] != '/') return kOutsideRoot;
    return static_cast<ptrdiff_t>(n);
}

ArchiveLookup Serve(int archive, const char* rest, ArchivedFile& file) {
    return LocateArchivedFile(archive, rest, file) ? ArchiveLookup::Found : ArchiveLookup::Missing;
}

// The archive made from `prefix`, shared when it is open already.
int ArchiveFor(const char* prefix) {
    const int open = FindOpenArchive(prefix);
    return open != kNoArchive ? open : OpenArchive(prefix, extension);
}

}  // namespace

void SetArchiveExtension(const char* text) {
    extension[0] = '\0';
    if (!text || std::strlen(text) > kMaxExtensionBytes || std::strpbrk(text, "\\/")) return;
    std::strcpy(extension, text);
}

void SetArchiveRoot(const char* directory) {
    if (!directory || !AbsolutePath(directory, root, sizeof root)) root[0] = '\0';
    RememberArchive(kNoArchive);
}

ArchiveLookup LookUpArchived(const char* path, ArchivedFile& file) {
    char absolute[kMaxPathBytes];
    if (extension[0] == '\0' || root[0] == '\0' || !AbsolutePath(path, absolute, sizeof absolute)) return ArchiveLookup::Plain;
    const ptrdiff_t below = BelowRoot(absolute);
    if (below == kOutsideRoot) return ArchiveLookup::Plain;
    const int last = RememberedArchive();
    if (last != kNoArchive) {
        const char* prefix = ArchivePrefix(last);
        const size_t n = std::strlen(prefix);
        if (std::strncmp(absolute, prefix, n) == 0 && absolute[n] == '/') return Serve(last, absolute + n + 1, file);
    }
    // '/' is never the second byte of a two-byte character, so every one of them separates.
    for (char* slash = std::strchr(absolute + below + 1, '/'); slash; slash = std::strchr(slash + 1, '/')) {
        *slash = '\0';
        const int archive = ArchiveFor(absolute);
        *slash = '/';
        if (archive == kArchiveTableFull) return ArchiveLookup::Missing;
        if (archive == kNoArchive) continue;
        RememberArchive(archive);
        return Serve(archive, slash + 1, file);
    }
    return ArchiveLookup::Plain;
}
