// A data archive as the file layer serves it. The input is an archive's decoded bytes; it is
// written with the key, as a packer writes it, beside the fuzz directory's "arc" directory, so
// that every file the tables name is looked up, opened, read whole and read by lines through the
// game's own file operations (header, table block, directory walk, packed data). The same bytes
// are also unpacked directly as one packed file's data.
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "archive_format.h"
#include "archive_tables.h"
#include "archive_unpack.h"
#include "fuzz_support.h"
#include "platform/platform.h"
#include "platform_internal.h"

namespace {

constexpr int kMostDepth = 8;          // directories inside directories
constexpr int kMostEntries = 64;       // entries looked at per input
constexpr size_t kMostNameBytes = 128;
constexpr int kMostLines = 64;
constexpr uint64_t kMostUnpacked = uint64_t{1} << 20;
constexpr int64_t kChunkBytes = 4096;

// Names the game could ask for: no separators and no "." or "..", which the lookup resolves
// before it ever reaches the archive.
bool PlainName(const char* name) {
    const std::string s = name;
    if (s.empty() || s.size() > kMostNameBytes || s == "." || s == "..") return false;
    return s.find('\\') == std::string::npos && s.find('/') == std::string::npos;
}

void ReadThroughGame(const std::string& inside) {
    const std::string path = FuzzGamePath("\\arc\\") + inside;
    const int handle = FileOpen(path.c_str(), 0);
    if (handle == 0) return;
    const int64_t size = FileSize(handle);
    FUZZ_CHECK(size >= 0);
    char chunk[kChunkBytes];
    int64_t total = 0;
    int64_t n = 0;
    while ((n = FileReadSome(handle, chunk, sizeof chunk)) > 0) total += n;
    FUZZ_CHECK(n < 0 || total == size);
    FUZZ_CHECK(n < 0 || FileAtEnd(handle) == 1);
    if (FileSeek(handle, 0, SEEK_SET) == 0) {
        char line[256];
        for (int i = 0; i < kMostLines && FileReadLine(line, sizeof line, handle) >= 0; ++i) {
        }
    }
    FileClose(handle);
}

void Walk(const ArchiveTables& tables, uint64_t directoryOffset, const std::string& prefix, int depth, int& budget) {
    ArchiveDirectory directory;
    if (!ReadArchiveDirectory(tables, directoryOffset, directory)) return;
    for (uint32_t i = 0; i < directory.count && budget > 0; ++i, --budget) {
        const uint64_t entryOffset = uint64_t{directory.first} + uint64_t{i} * tables.header.entryBytes;
        ArchiveEntry entry;
        if (!ReadArchiveEntry(tables, entryOffset, entry)) return;
        const char* name = StoredArchiveName(tables, entry);
        if (!name || !PlainName(name)) continue;
        const std::string path = prefix + name;
        if (entry.IsDirectory()) {
            if (depth < kMostDepth) Walk(tables, entry.dataOffset, path + "\\", depth + 1, budget);
            continue;
        }
        uint64_t found = 0;
        // A hostile name record may give a key name other than its stored name: not always found.
        FindArchiveFile(tables, path.c_str(), found);
        ReadThroughGame(path);
    }
}

void WalkArchive(const uint8_t* data, size_t size) {
    ArchiveTables tables;
    if (ParseArchiveHeader(data, size, size, tables.header) != HeaderCheck::Ok) return;
    tables.block = data + tables.header.tableOffset;
    int budget = kMostEntries;
    Walk(tables, 0, "", 0, budget);
    // An archive that is not one serves nothing, and its directory is not there either.
    ReadThroughGame("missing.txt");
}

void UnpackDirectly(const uint8_t* data, size_t size) {
    PackedHead head;
    if (!ReadPackedHead(data, size, head)) return;
    if (head.unpacked > MaxUnpackedSize(size) || head.unpacked > kMostUnpacked) return;
    std::unique_ptr<uint8_t[]> out(new uint8_t[head.unpacked + 1]);
    UnpackArchiveData(data, size, out.get(), head.unpacked);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // As the game's start-up does: without an extension and a game directory no archive is looked for.
    SetArchiveExtension("hng");
    SetArchiveRoot(FuzzGameDirectory().c_str());
    std::unique_ptr<uint8_t[]> encoded(new uint8_t[size + 1]);
    std::memcpy(encoded.get(), data, size);
    ApplyArchiveKey(encoded.get(), size, 0, MakeArchiveKey(nullptr));
    WriteFuzzFile("arc.hng", encoded.get(), size);
    WalkArchive(data, size);
    CloseUnusedArchives();
    UnpackDirectly(data, size);
    return 0;
}
