// Reading the game's files: maps, saves, scripts and settings, and the bytes of pictures and
// sounds. A file comes from an archive when one serves its directory (archive_lookup.h), from the
// plain directory otherwise; callers cannot tell which.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "archive_lookup.h"
#include "archive_unpack.h"
#include "charset.h"
#include "platform_internal.h"

namespace {

constexpr int kMaxOpenFiles = 512;
constexpr size_t kLineChunkBytes = 256;

enum class FileKind { Closed, Plain, Archived };

struct OpenFile {
    FileKind kind = FileKind::Closed;
    FILE* plain = nullptr;
    ArchivedFile archived;
    uint64_t position = 0;
    // Packed data is unpacked whole on its first read, not on opening: asking whether a file
    // exists opens and closes it, and the map change asks that every frame at a map's bottom.
    std::unique_ptr<uint8_t[]> unpacked;
    bool broken = false;       // packed data that would not unpack: every read fails
};

OpenFile openFiles[kMaxOpenFiles + 1];  // slot 0 unused: 0 means failure

OpenFile* FileFor(int handle) {
    if (handle <= 0 || handle > kMaxOpenFiles || openFiles[handle].kind == FileKind::Closed) return nullptr;
    return &openFiles[handle];
}

int FreeHandle() {
    for (int h = 1; h <= kMaxOpenFiles; ++h) {
        if (openFiles[h].kind == FileKind::Closed) return h;
    }
    return 0;
}

bool OpenPlain(const char* path, OpenFile& file) {
    char utf8[kMaxPathBytes];
    if (GamePathToUtf8(path, utf8, sizeof utf8) < 0) return false;
    FILE* f = OpenRegularFile(utf8);
#if defined(__EMSCRIPTEN__)
    if (!f) f = WebOpenArriving(utf8);   // In a browser: the music may still be on its way.
#endif
    if (!f) return false;
    file.kind = FileKind::Plain;
    file.plain = f;
    return true;
}

// Whether an archived file's bytes can be read: packed data is unpacked here the first time.
bool Ready(OpenFile& f) {
    if (f.broken) return false;
    if (!f.archived.packed || f.unpacked) return true;
    const ArchivedFile& a = f.archived;
    std::unique_ptr<uint8_t[]> packed(new (std::nothrow) uint8_t[a.stored]);
    std::unique_ptr<uint8_t[]> out(new (std::nothrow) uint8_t[std::max<uint64_t>(a.size, 1)]);
    f.broken = !packed || !out || !ReadArchiveBytes(a.archive, a.dataOffset, packed.get(), a.stored) ||
               !UnpackArchiveData(packed.get(), a.stored, out.get(), a.size);
    if (!f.broken) f.unpacked = std::move(out);
    return !f.broken;
}

// Copies `count` bytes at `offset` of an archived file, which must lie inside it.
bool CopyArchived(OpenFile& f, uint64_t offset, void* out, size_t count) {
    if (!Ready(f)) return false;
    if (f.unpacked) {
        std::memcpy(out, f.unpacked.get() + offset, count);
        return true;
    }
    return count == 0 || ReadArchiveBytes(f.archived.archive, f.archived.dataOffset + offset, out, count);
}

int64_t ReadArchived(OpenFile& f, void* buffer, uint64_t size) {
    const uint64_t count = std::min(size, f.archived.size - f.position);
    if (!CopyArchived(f, f.position, buffer, static_cast<size_t>(count))) return -1;
    f.position += count;
    return static_cast<int64_t>(count);
}

// A line as FileReadLine stores it: CR dropped, cut to the buffer between characters.
struct Line {
    char* buffer;
    int size;
    int n = 0;
    bool pendingTrail = false;   // the last byte stored started a two-byte character

    void Add(unsigned char c) {
        if (c == '\r' || n >= size - 1) return;
        buffer[n++] = static_cast<char>(c);
        pendingTrail = pendingTrail ? false : IsShiftJisLeadByte(c);
    }
    int Finish() {
        // A line cut in the middle of a two-byte character loses the orphaned lead byte too.
        if (pendingTrail && n == size - 1) --n;
        buffer[n] = '\0';
        return n;
    }
};

int ReadPlainLine(FILE* f, Line& line) {
    int c = std::fgetc(f);
    if (c == EOF) return -1;
    while (c != EOF && c != '\n') {
        line.Add(static_cast<unsigned char>(c));
        c = std::fgetc(f);
    }
    return line.Finish();
}

int ReadArchivedLine(OpenFile& f, Line& line) {
    if (!Ready(f) || f.position >= f.archived.size) return -1;
    while (f.position < f.archived.size) {
        uint8_t chunk[kLineChunkBytes];
        const size_t count = static_cast<size_t>(std::min<uint64_t>(sizeof chunk, f.archived.size - f.position));
        if (!CopyArchived(f, f.position, chunk, count)) return -1;
        const uint8_t* newline = static_cast<const uint8_t*>(std::memchr(chunk, '\n', count));
        const size_t taken = newline ? static_cast<size_t>(newline - chunk) : count;
        for (size_t i = 0; i < taken; ++i) line.Add(chunk[i]);
        f.position += newline ? taken + 1 : taken;
        if (newline) break;
    }
    return line.Finish();
}

}  // namespace

int FileOpen(const char* path, int /*flags*/) {
    if (!path) return 0;
    const int h = FreeHandle();
    if (h == 0) return 0;
    OpenFile& file = openFiles[h];
    ArchivedFile archived;
    switch (LookUpArchived(path, archived)) {
    case ArchiveLookup::Missing:
        return 0;
    case ArchiveLookup::Found:
        file.kind = FileKind::Archived;
        file.archived = archived;
        RetainArchive(archived.archive);
        return h;
    case ArchiveLookup::Plain:
        break;
    }
    return OpenPlain(path, file) ? h : 0;
}

int64_t FileReadSome(int handle, void* buffer, int64_t size) {
    OpenFile* f = FileFor(handle);
    if (!f || size < 0 || (size > 0 && !buffer)) return -1;
    if (f->kind == FileKind::Archived) return ReadArchived(*f, buffer, static_cast<uint64_t>(size));
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(size), f->plain);
    return got == 0 && std::ferror(f->plain) ? -1 : static_cast<int64_t>(got);
}

int FileRead(void* buffer, int64_t size, int handle) {
    return size >= 0 && FileReadSome(handle, buffer, size) == size ? 0 : -1;
}

int FileReadLine(char* buffer, int size, int handle) {
    OpenFile* f = FileFor(handle);
    if (!f || !buffer || size <= 0) return -1;
    Line line{buffer, size};
    return f->kind == FileKind::Archived ? ReadArchivedLine(*f, line) : ReadPlainLine(f->plain, line);
}

int FileAtEnd(int handle) {
    OpenFile* f = FileFor(handle);
    if (!f) return 1;
    // Data that will not unpack has nothing more to give: a reader looping until the end stops.
    if (f->kind == FileKind::Archived) return !Ready(*f) || f->position >= f->archived.size;
    int c = std::fgetc(f->plain);
    if (c == EOF) return 1;
    std::ungetc(c, f->plain);
    return 0;
}

int64_t FileSeek(int handle, int64_t offset, int whence) {
    OpenFile* f = FileFor(handle);
    if (!f || (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)) return -1;
    if (f->kind == FileKind::Plain) {
        if (fseeko(f->plain, offset, whence) != 0) return -1;
        return ftello(f->plain);
    }
    const int64_t size = static_cast<int64_t>(f->archived.size);
    const int64_t base = whence == SEEK_CUR ? static_cast<int64_t>(f->position) : whence == SEEK_END ? size : 0;
    if ((offset > 0 && offset > size - base) || base + offset < 0) return -1;
    f->position = static_cast<uint64_t>(base + offset);
    return base + offset;
}

int64_t FileSize(int handle) {
    OpenFile* f = FileFor(handle);
    if (!f) return -1;
    if (f->kind == FileKind::Archived) return static_cast<int64_t>(f->archived.size);
    struct stat info;
    return fstat(fileno(f->plain), &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

int FileClose(int handle) {
    OpenFile* f = FileFor(handle);
    if (!f) return -1;
    if (f->kind == FileKind::Plain) std::fclose(f->plain);
    if (f->kind == FileKind::Archived) ReleaseArchive(f->archived.archive);
    *f = OpenFile();
    return 0;
}
