// The archive's layout: header, then the file data, then the table block (names, entries,
// directories). Directories are laid out breadth first: the root's entry comes first, then the
// entries of each directory together, in the order the directories were met.
#include "archive_writer.h"

#include <climits>
#include <cstring>
#include <set>
#include <tuple>

#include "data_packer.h"
#include "platform/archive_unpack.h"

namespace {

// 2000-01-01 00:00:00 UTC as a Windows file time: every entry's three times.
constexpr uint64_t kFixedFileTime = 125911584000000000ull;
// Every offset and size in the tables is written as four bytes, so the whole archive must fit in
// 32 bits.
constexpr uint64_t kMaxArchiveBytes = 0xFFFFFFFFull;
constexpr size_t kMaxPackedInput = INT32_MAX;   // the packer's chains count positions in 32 bits
// A file is packed only when that saves at least a tenth of it: packed data is unpacked whole into
// memory on its first read, while stored data is read straight from the disk (music streams so).
constexpr size_t kWorthPackingDivisor = 10;
constexpr int kByteBits = 8;
constexpr int kU16 = 2;
constexpr int kU32 = 4;
constexpr int kU64 = 8;

// Writes the low bytes of value little-endian from at, without growing out, which must already be
// large enough: Put(out, 4, 0x1234, 2) sets out[4] to 0x34 and out[5] to 0x12.
void Put(std::vector<uint8_t>& out, size_t at, uint64_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) out[at + b] = static_cast<uint8_t>(value >> (kByteBits * b));
}

// All three fields are byte offsets. ownEntry points to its entry in the entry table, parent to
// its parent's record in the directory table (kNoParent for the root), and first to its first
// child's entry.
struct FlatDirectory {
    const ArchiveNode* node;
    uint32_t ownEntry;
    uint32_t parent;
    uint32_t first = 0;
};

// directoryRecord is the byte offset of the directory's record in the directory table; files leave
// it 0.
struct FlatEntry {
    const ArchiveNode* node;
    uint32_t directoryRecord = 0;   // for directories
};

struct Layout {
    std::vector<FlatDirectory> directories;
    std::vector<FlatEntry> entries;
};

// Lays the tree out breadth first, with directories serving as the queue. Example: the root holds
// dir a and file f, and a holds g. The entries run root, a, f, g at 0, E, 2E, 3E for entry size E.
// The root's first is E and a's first is 3E; a's ownEntry is E and its parent 0.
bool Flatten(const ArchiveNode& root, size_t entryBytes, Layout& layout) {
    layout.directories.push_back({&root, 0, kNoParent});
    layout.entries.push_back({&root, 0});
    // The loop indexes by d and rereads the size each pass, because directories met here are
    // appended to this vector. The inner range walks the tree's own children, which appending does
    // not move.
    for (size_t d = 0; d < layout.directories.size(); ++d) {
        // first is the entry count at the moment the directory is dequeued, so each directory's
        // children lie together.
        layout.directories[d].first = static_cast<uint32_t>(layout.entries.size() * entryBytes);
        for (const ArchiveNode& child : layout.directories[d].node->children) {
            FlatEntry entry{&child};
            if (child.directory) {
                entry.directoryRecord = static_cast<uint32_t>(layout.directories.size() * kDirectoryBytes);
                layout.directories.push_back({&child, static_cast<uint32_t>(layout.entries.size() * entryBytes),
                                              static_cast<uint32_t>(d * kDirectoryBytes)});
            }
            layout.entries.push_back(entry);
        }
    }
    // Only the entry table's size is bounded here; the data and the whole table block are bounded
    // later.
    return layout.entries.size() * entryBytes <= kMaxArchiveBytes;
}

// Every child name must give a key name for the code page. No two children of one directory may
// share units, sum and key bytes, which also catches identical names. The root's own name is never
// checked.
bool CheckNames(const Layout& layout, int codePage, std::string& error) {
    for (const FlatDirectory& dir : layout.directories) {
        std::set<std::tuple<uint16_t, uint16_t, std::string>> seen;
        for (const ArchiveNode& child : dir.node->children) {
            KeyName key;
            if (child.name.empty() || !MakeKeyName(child.name.data(), child.name.size(), codePage, key)) {
                error = "a name is empty or longer than " + std::to_string(kMaxArchiveNameBytes) + " bytes: " + child.name;
                return false;
            }
            std::string bytes(reinterpret_cast<const char*>(key.bytes), key.units * kNameUnitBytes);
            if (!seen.insert({key.units, key.sum, bytes}).second) {
                error = "two names in one directory differ only in letter case: " + child.name;
                return false;
            }
        }
    }
    return true;
}

// The name table, and each entry's name record offset in it.
std::vector<uint8_t> NameTable(const Layout& layout, int codePage, std::vector<uint32_t>& offsets) {
    std::vector<uint8_t> table;
    for (const FlatEntry& entry : layout.entries) {
        // The root's entry gets an empty name, whatever its node is called.
        const std::string& name = entry.node == layout.directories[0].node ? std::string() : entry.node->name;
        KeyName key;
        MakeKeyName(name.data(), name.size(), codePage, key);
        // Each record starts on a kNameUnitBytes boundary, and offsets[i] belongs to the entry at
        // index i.
        table.resize((table.size() + kNameUnitBytes - 1) / kNameUnitBytes * kNameUnitBytes, 0);
        offsets.push_back(static_cast<uint32_t>(table.size()));
        const size_t at = table.size();
        const size_t keyBytes = key.units * kNameUnitBytes;
        // Each record holds units and sum (two bytes each), then the key bytes from kNameKey, then
        // the stored name and a zero byte, all zero-filled by the resize.
        table.resize(at + kNameKey + keyBytes + name.size() + 1, 0);
        Put(table, at + kNameUnits, key.units, kU16);
        Put(table, at + kNameSum, key.sum, kU16);
        std::memcpy(table.data() + at + kNameKey, key.bytes, keyBytes);
        std::memcpy(table.data() + at + kNameKey + keyBytes, name.data(), name.size());
    }
    // The tail is padded as well, so the entry table that follows starts on a unit boundary of the
    // table block.
    table.resize((table.size() + kNameUnitBytes - 1) / kNameUnitBytes * kNameUnitBytes, 0);
    return table;
}

// A file's data as it is stored: packed when that is asked for and pays.
std::vector<uint8_t> StoredData(const ArchiveNode& file, const ArchiveOptions& options, bool& packed) {
    packed = false;
    // Archives older than kArchiveFirstPackingVersion store raw bytes, and packedAsIs is ignored
    // there.
    if (options.version < kArchiveFirstPackingVersion) return file.bytes;
    if (!file.packedAsIs.empty()) {
        packed = true;
        return file.packedAsIs;
    }
    // The raw bytes are stored when packing is off, the file is empty or the file is larger than
    // kMaxPackedInput.
    if (!options.pack || file.bytes.empty() || file.bytes.size() > kMaxPackedInput) return file.bytes;
    std::vector<uint8_t> data = PackData(file.bytes.data(), file.bytes.size());
    // Packing must save at least size/10 bytes. A 1000-byte file is packed only if the result is
    // 900 bytes or fewer; below 10 bytes, any result no longer than the file is kept.
    if (data.size() > file.bytes.size() - file.bytes.size() / kWorthPackingDivisor) return file.bytes;
    packed = true;
    return data;
}

struct EntryData {
    uint32_t offset = 0;
    // offset counts from the end of the header; kNotPacked marks stored files and directories.
    uint32_t packedSize = kNotPacked;
};

bool CheckPacked(const ArchiveNode& file, const std::vector<uint8_t>& stored, std::string& error) {
    if (!file.packedAsIs.empty()) return true;   // a test's own bytes, good or bad on purpose
    std::vector<uint8_t> back(file.bytes.size());
    // The round trip goes through the game's own unpacker into a buffer of the file's unpacked
    // size.
    if (UnpackArchiveData(stored.data(), stored.size(), back.data(), back.size()) && back == file.bytes) return true;
    error = "packing does not give the bytes back (a fault of the packer): " + file.name;
    return false;
}

// Appends every file's stored data after the header, noting where each lies and how it is packed.
bool AppendData(const Layout& layout, const ArchiveOptions& options, size_t headerBytes, std::vector<uint8_t>& out,
                std::vector<EntryData>& data, std::string& error) {
    data.assign(layout.entries.size(), EntryData());
    for (size_t i = 1; i < layout.entries.size(); ++i) {
        const ArchiveNode& node = *layout.entries[i].node;
        if (node.directory) continue;
        bool packed = false;
        const std::vector<uint8_t> stored = StoredData(node, options, packed);
        if (packed && !CheckPacked(node, stored, error)) return false;
        // Both the running archive size and the file's unpacked size must fit the four-byte
        // fields.
        if (out.size() + stored.size() > kMaxArchiveBytes || node.bytes.size() > kMaxArchiveBytes) {
            error = "the archive would pass 4 GiB at " + node.name;
            return false;
        }
        // The offset is stored relative to the data start, and ReadFileData adds the header's
        // dataStart back.
        data[i].offset = static_cast<uint32_t>(out.size() - headerBytes);
        data[i].packedSize = packed ? static_cast<uint32_t>(stored.size()) : kNotPacked;
        out.insert(out.end(), stored.begin(), stored.end());
    }
    return true;
}

// The root (entry 0) is a directory whatever its node says.
bool IsDirectoryEntry(const Layout& layout, size_t i) { return i == 0 || layout.entries[i].node->directory; }

// Writes one fixed-width record per entry, in layout order. Directory entries carry their
// directory record in the data offset field and a size of 0.
std::vector<uint8_t> EntryTable(const Layout& layout, size_t entryBytes, const std::vector<uint32_t>& nameOffsets,
                                const std::vector<EntryData>& data) {
    std::vector<uint8_t> entries(layout.entries.size() * entryBytes, 0);
    for (size_t i = 0; i < layout.entries.size(); ++i) {
        const FlatEntry& e = layout.entries[i];
        const bool isDirectory = IsDirectoryEntry(layout, i);
        const size_t at = i * entryBytes;
        Put(entries, at + kEntryNameOffset, nameOffsets[i], kU32);
        Put(entries, at + kEntryAttributes, isDirectory ? kAttributeDirectory : kAttributeArchive, kU32);
        // The same fixed time goes into all three slots, so the times never vary between runs.
        for (size_t time : {kEntryCreated, kEntryAccessed, kEntryWritten}) Put(entries, at + time, kFixedFileTime, kU64);
        Put(entries, at + kEntryDataOffset, isDirectory ? e.directoryRecord : data[i].offset, kU32);
        Put(entries, at + kEntrySize, isDirectory ? 0 : e.node->bytes.size(), kU32);
        if (entryBytes == kEntryBytesLong) Put(entries, at + kEntryPackedSize, isDirectory ? kNotPacked : data[i].packedSize, kU32);
    }
    return entries;
}

// A directory's count is its number of children, whose entries start at first and follow one
// another.
std::vector<uint8_t> DirectoryTable(const Layout& layout) {
    std::vector<uint8_t> directories(layout.directories.size() * kDirectoryBytes, 0);
    for (size_t d = 0; d < layout.directories.size(); ++d) {
        const FlatDirectory& dir = layout.directories[d];
        const size_t at = d * kDirectoryBytes;
        Put(directories, at + kDirectoryOwnEntry, dir.ownEntry, kU32);
        Put(directories, at + kDirectoryParent, dir.parent, kU32);
        Put(directories, at + kDirectoryCount, dir.node->children.size(), kU32);
        Put(directories, at + kDirectoryFirst, dir.first, kU32);
    }
    return directories;
}

struct Tables {
    std::vector<uint8_t> names;
    std::vector<uint8_t> entries;
    std::vector<uint8_t> directories;
};

// Table offsets in the header are relative to the table block: entries start after the names and
// directories after the entries. tableOffset is the block's position in the file.
void PutHeader(const ArchiveOptions& options, size_t headerBytes, uint64_t tableOffset, const Tables& t,
               std::vector<uint8_t>& out) {
    Put(out, kHeaderMagic, kArchiveMagic, kU16);
    Put(out, kHeaderVersion, static_cast<uint64_t>(options.version), kU16);
    Put(out, kHeaderTableSize, t.names.size() + t.entries.size() + t.directories.size(), kU32);
    Put(out, kHeaderDataStart, headerBytes, kU32);
    Put(out, kHeaderTableOffset, tableOffset, kU32);
    Put(out, kHeaderEntryTable, t.names.size(), kU32);
    Put(out, kHeaderDirectoryTable, t.names.size() + t.entries.size(), kU32);
    if (headerBytes == kArchiveHeaderBytesWithCodePage) Put(out, kHeaderCodePage, options.codePage, kU32);
}

}  // namespace

bool WriteArchive(const ArchiveNode& root, const ArchiveOptions& options, std::vector<uint8_t>& out, std::string& error) {
    if (options.version < 0 || options.version > kArchiveNewestVersion) {
        error = "no such archive version: " + std::to_string(options.version);
        return false;
    }
    // Entry width and header size follow the version. Before kArchiveCodePageVersion, names are
    // keyed under kCodePageDefault whatever options.codePage says.
    const size_t entryBytes = options.version >= kArchiveFirstPackingVersion ? kEntryBytesLong : kEntryBytesShort;
    const size_t headerBytes = options.version >= kArchiveCodePageVersion ? kArchiveHeaderBytesWithCodePage : kArchiveHeaderBytes;
    const int codePage = options.version >= kArchiveCodePageVersion ? ArchiveCodePage(options.codePage) : kCodePageDefault;
    Layout layout;
    if (!Flatten(root, entryBytes, layout)) {
        error = "too many entries for one archive";
        return false;
    }
    if (!CheckNames(layout, codePage, error)) return false;
    // The header space is zero-filled now and filled in last by PutHeader, once the table offsets
    // are known.
    out.assign(headerBytes, 0);
    std::vector<EntryData> data;
    if (!AppendData(layout, options, headerBytes, out, data, error)) return false;

    std::vector<uint32_t> nameOffsets;
    Tables t;
    t.names = NameTable(layout, codePage, nameOffsets);
    t.entries = EntryTable(layout, entryBytes, nameOffsets, data);
    t.directories = DirectoryTable(layout);
    // The table block goes after all the data; its position in the file becomes the header's
    // tableOffset.
    const uint64_t tableOffset = out.size();
    if (tableOffset + t.names.size() + t.entries.size() + t.directories.size() > kMaxArchiveBytes) {
        error = "the archive would pass 4 GiB";
        return false;
    }
    for (const std::vector<uint8_t>* table : {&t.names, &t.entries, &t.directories}) out.insert(out.end(), table->begin(), table->end());
    PutHeader(options, headerBytes, tableOffset, t, out);
    // The key covers every byte from offset 0, header included. ReadArchiveContents applies the
    // same key first when reading an archive back.
    ApplyArchiveKey(out.data(), out.size(), 0, MakeArchiveKey(nullptr));
    return true;
}
