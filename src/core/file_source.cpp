/*
 * Each pull is one FileRead call; success means it returned 0.
 */
#include "core/file_source.h"

#include "platform/platform.h"

bool PlatformFileSource::Pull(unsigned char* out, int64_t count) { return FileRead(out, count, handle_) == 0; }
