// The header, the three tables and the directory walk: see archive_tables.h.
#include "archive_tables.h"

#include <cstring>

#include "archive_format.h"

namespace {

// The directory table offset of the root's record. Every walk starts here.
constexpr uint64_t kRootDirectory = 0;

// Whether `bytes` bytes at `offset` lie inside [begin, end) of the block.
bool Inside(uint64_t begin, uint64_t end, uint64_t offset, uint64_t bytes) {
    const uint64_t start = begin + offset;
    return start >= begin && start + bytes <= end;
}

struct NameRecord {
    uint16_t units = 0;
    uint16_t sum = 0;
    const uint8_t* key = nullptr;
};

// The name table is the part of the block before the entry table. The 4-byte head is checked
// first, because its units field sets how far the key name reaches. That reach is then checked
// before the key pointer is handed out.
bool ReadNameRecord(const ArchiveTables& tables, uint32_t nameOffset, NameRecord& record) {
    const uint64_t nameTableEnd = tables.header.entryTable;
    if (!Inside(0, nameTableEnd, nameOffset, kNameKey)) return false;
    const uint8_t* p = tables.block + nameOffset;
    record.units = Le16At(p + kNameUnits);
    record.sum = Le16At(p + kNameSum);
    if (!Inside(0, nameTableEnd, nameOffset, kNameKey + static_cast<uint64_t>(record.units) * kNameUnitBytes)) return false;
    record.key = p + kNameKey;
    return true;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// One component of a path: where it ends and whether more follow.
struct Component {
    const char* text = nullptr;
    size_t length = 0;
    bool last = false;
};

// The component starting at `p`; separators inside two-byte characters are part of them.
Component NextComponent(const char* p, int codePage) {
    Component c;
    c.text = p;
    size_t n = 0;
    while (p[n] != '\0' && !IsSeparator(p[n])) {
        const bool pair = p[n + 1] != '\0' &&
                          IsTwoByteCharacter(codePage, static_cast<uint8_t>(p[n]), static_cast<uint8_t>(p[n + 1]));
        n += pair ? 2 : 1;
    }
    c.length = n;
    c.last = p[n] == '\0';
    return c;
}

bool Is(const Component& c, const char* text) {
    return c.length == std::strlen(text) && std::memcmp(c.text, text, c.length) == 0;
}

// A name record that runs outside the name table counts as no match rather than as an error. Units
// and sum are compared before the bytes to cut most mismatches short.
bool Matches(const ArchiveTables& tables, const ArchiveEntry& entry, const KeyName& key) {
    NameRecord record;
    if (!ReadNameRecord(tables, entry.nameOffset, record)) return false;
    return record.units == key.units && record.sum == key.sum &&
           std::memcmp(record.key, key.bytes, static_cast<size_t>(key.units) * kNameUnitBytes) == 0;
}

// The first entry of the directory with this key name and kind, in table order.
bool FindInDirectory(const ArchiveTables& tables, const ArchiveDirectory& dir, const KeyName& key, bool directory,
                     uint64_t& entryOffset) {
    for (uint64_t i = 0; i < dir.count; ++i) {
        const uint64_t offset = dir.first + i * tables.header.entryBytes;
        ArchiveEntry entry;
        if (!ReadArchiveEntry(tables, offset, entry)) return false;
        if (entry.IsDirectory() != directory || !Matches(tables, entry, key)) continue;
        entryOffset = offset;
        return true;
    }
    return false;
}

}  // namespace

// Returns NotArchive for a short buffer or a wrong magic, Refused for a newer version, and Broken
// for a layout that does not fit. Version 4 needs 28 header bytes. Versions 2 and 3 use 24 header
// bytes with 44-byte entries; versions 0 and 1 use 40-byte entries. `header` is written only on
// Ok.
HeaderCheck ParseArchiveHeader(const uint8_t* bytes, size_t available, uint64_t fileSize, ArchiveHeader& header) {
    if (available < kArchiveHeaderBytes) return HeaderCheck::NotArchive;
    if (Le16At(bytes + kHeaderMagic) != kArchiveMagic) return HeaderCheck::NotArchive;
    ArchiveHeader h;
    h.version = Le16At(bytes + kHeaderVersion);
    if (h.version > kArchiveNewestVersion) return HeaderCheck::Refused;
    h.headerBytes = h.version >= kArchiveCodePageVersion ? kArchiveHeaderBytesWithCodePage : kArchiveHeaderBytes;
    if (available < h.headerBytes) return HeaderCheck::Broken;
    h.entryBytes = h.version >= kArchiveFirstPackingVersion ? kEntryBytesLong : kEntryBytesShort;
    h.tableSize = Le32At(bytes + kHeaderTableSize);
    h.dataStart = Le32At(bytes + kHeaderDataStart);
    h.tableOffset = Le32At(bytes + kHeaderTableOffset);
    h.entryTable = Le32At(bytes + kHeaderEntryTable);
    h.directoryTable = Le32At(bytes + kHeaderDirectoryTable);
    h.codePage = h.version >= kArchiveCodePageVersion ? ArchiveCodePage(Le32At(bytes + kHeaderCodePage)) : kCodePageDefault;
    // The offset and size are summed in 64 bits, so two large u32 values cannot wrap around and
    // pass the check.
    const bool blockInFile = static_cast<uint64_t>(h.tableOffset) + h.tableSize <= fileSize;
    const bool tablesInOrder = h.entryTable <= h.directoryTable && h.directoryTable <= h.tableSize;
    // The root's 16-byte record must fit, since every FindArchiveFile walk reads it first.
    const bool rootThere = static_cast<uint64_t>(h.directoryTable) + kDirectoryBytes <= h.tableSize;
    if (!blockInFile || !tablesInOrder || !rootThere || h.dataStart > fileSize) return HeaderCheck::Broken;
    header = h;
    return HeaderCheck::Ok;
}

bool ArchiveEntry::IsDirectory() const { return (attributes & kAttributeDirectory) != 0; }
bool ArchiveEntry::IsPacked() const { return packedSize != kNotPacked; }

// entryOffset is relative to the entry table. The whole record must end before the directory table
// begins.
bool ReadArchiveEntry(const ArchiveTables& tables, uint64_t entryOffset, ArchiveEntry& entry) {
    const ArchiveHeader& h = tables.header;
    if (!Inside(h.entryTable, h.directoryTable, entryOffset, h.entryBytes)) return false;
    const uint8_t* p = tables.block + h.entryTable + entryOffset;
    entry.nameOffset = Le32At(p + kEntryNameOffset);
    entry.attributes = Le32At(p + kEntryAttributes);
    entry.dataOffset = Le32At(p + kEntryDataOffset);
    entry.size = Le32At(p + kEntrySize);
    // Short records carry no packed size, so IsPacked is false for every entry of versions 0 and
    // 1.
    entry.packedSize = h.entryBytes == kEntryBytesLong ? Le32At(p + kEntryPackedSize) : kNotPacked;
    return true;
}

// directoryOffset is relative to the directory table, which runs to the end of the block.
bool ReadArchiveDirectory(const ArchiveTables& tables, uint64_t directoryOffset, ArchiveDirectory& directory) {
    const ArchiveHeader& h = tables.header;
    if (!Inside(h.directoryTable, h.tableSize, directoryOffset, kDirectoryBytes)) return false;
    const uint8_t* p = tables.block + h.directoryTable + directoryOffset;
    directory.ownEntry = Le32At(p + kDirectoryOwnEntry);
    directory.parent = Le32At(p + kDirectoryParent);
    directory.count = Le32At(p + kDirectoryCount);
    directory.first = Le32At(p + kDirectoryFirst);
    return true;
}

// The stored name follows the padded key name. It is accepted only if its zero terminator lies
// inside the name table. The pointer returned points into the block and lives as long as the block
// does.
const char* StoredArchiveName(const ArchiveTables& tables, const ArchiveEntry& entry) {
    NameRecord record;
    if (!ReadNameRecord(tables, entry.nameOffset, record)) return nullptr;
    const uint64_t start = entry.nameOffset + kNameKey + static_cast<uint64_t>(record.units) * kNameUnitBytes;
    const uint64_t end = tables.header.entryTable;
    if (start >= end) return nullptr;
    const void* zero = std::memchr(tables.block + start, 0, static_cast<size_t>(end - start));
    return zero ? reinterpret_cast<const char*>(tables.block + start) : nullptr;
}

// Walks the path from the root one component at a time, searching non-last components as
// directories and the last one as a file. For example, "data/a.png" finds directory DATA in the
// root, moves to its record, then finds file A.PNG. ASCII letter case therefore does not matter.
bool FindArchiveFile(const ArchiveTables& tables, const char* path, uint64_t& entryOffset) {
    const int codePage = tables.header.codePage;
    uint64_t current = kRootDirectory;
    const char* p = path;
    while (IsSeparator(*p)) ++p;   // a leading separator: from the root, where every walk starts
    for (;;) {
        const Component c = NextComponent(p, codePage);
        ArchiveDirectory dir;
        if (!ReadArchiveDirectory(tables, current, dir)) return false;
        // A trailing separator, or a final "." or "..", ends on a directory and so names no file.
        if (c.last && (c.length == 0 || Is(c, ".") || Is(c, ".."))) return false;   // names no file
        if (Is(c, "..")) {
            // ".." above the root fails instead of staying at the root.
            if (dir.parent == kNoParent) return false;
            current = dir.parent;
        } else if (c.length > 0 && !Is(c, ".")) {
            KeyName key;
            if (!MakeKeyName(c.text, c.length, codePage, key)) return false;
            uint64_t found = 0;
            if (!FindInDirectory(tables, dir, key, !c.last, found)) return false;
            if (c.last) {
                entryOffset = found;
                return true;
            }
            ArchiveEntry entry;
            // FindInDirectory has just read this same offset successfully. A directory entry's
            // data offset is its record in the directory table.
            ReadArchiveEntry(tables, found, entry);
            current = entry.dataOffset;
        }
        // This line is reached only for a non-last component, so the byte after the component is a
        // separator and is skipped.
        p = c.text + c.length + 1;
    }
}
