// Game files as SDL streams, so that SDL_image and SDL_mixer read pictures and sounds through the
// same file layer as everything else, archives included.
#include <cstdio>

#include "platform_internal.h"

namespace {

int HandleOf(SDL_RWops* stream) { return static_cast<int>(reinterpret_cast<intptr_t>(stream->hidden.unknown.data1)); }

Sint64 StreamSize(SDL_RWops* stream) { return FileSize(HandleOf(stream)); }

Sint64 StreamSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    const int from = whence == RW_SEEK_CUR ? SEEK_CUR : whence == RW_SEEK_END ? SEEK_END : SEEK_SET;
    return FileSeek(HandleOf(stream), offset, from);
}

size_t StreamRead(SDL_RWops* stream, void* out, size_t size, size_t count) {
    if (size == 0 || count == 0 || count > SIZE_MAX / size) return 0;
    const int64_t got = FileReadSome(HandleOf(stream), out, static_cast<int64_t>(size * count));
    return got < 0 ? 0 : static_cast<size_t>(got) / size;
}

size_t StreamWrite(SDL_RWops* /*stream*/, const void* /*in*/, size_t /*size*/, size_t /*count*/) {
    SDL_SetError("game files are read only");
    return 0;
}

int StreamClose(SDL_RWops* stream) {
    FileClose(HandleOf(stream));
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

SDL_RWops* OpenGameFileStream(const char* path) {
    const int handle = FileOpen(path, 0);
    if (handle == 0) return nullptr;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        FileClose(handle);
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = StreamSize;
    stream->seek = StreamSeek;
    stream->read = StreamRead;
    stream->write = StreamWrite;
    stream->close = StreamClose;
    stream->hidden.unknown.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(handle));
    return stream;
}

const char* PathExtension(const char* path) {
    const char* dot = nullptr;
    for (const char* p = path; *p; ++p) {
        // A backslash may be the second byte of a two-byte character; a dot never is.
        if (IsShiftJisLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') {
            ++p;
            continue;
        }
        if (*p == '\\' || *p == '/') dot = nullptr;
        if (*p == '.') dot = p;
    }
    return dot ? dot + 1 : nullptr;
}
