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
constexpr uint64_t kMaxArchiveBytes = 0xFFFFFFFFull;
constexpr size_t kMaxPackedInput = INT32_MAX;   // the packer's chains count positions in 32 bits
// A file is packed only when that saves at least a tenth of it: packed data is unpacked whole into
// memory on its first read, while stored data is read straight from the disk (music streams so).
constexpr size_t kWorthPackingDivisor = 10;
constexpr int kByteBits = 8;

void Put(std::vector<uint8_t>& out, size_t at, uint64_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) out[at + b] = static_cast<uint8_t>(value >> (kByteBits * b));
}

struct FlatDirectory {
    const ArchiveNode* node;
    uint32_t ownEntry;
    uint32_t parent;
    uint32_t first = 0;
};

struct FlatEntry {
    const ArchiveNode* node;
    uint32_t directoryRecord = 0;   // for directories
};

struct Layout {
    std::vector<FlatDirectory> directories;
    std::vector<FlatEntry> entries;
};

bool Flatten(const ArchiveNode& root, size_t entryBytes, Layout& layout) {
    layout.directories.push_back({&root, 0, kNoParent});
    layout.entries.push_back({&root, 0});
    for (size_t d = 0; d < layout.directories.size(); ++d) {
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
    return layout.entries.size() * entryBytes <= kMaxArchiveBytes;
}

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
        const std::string& name = entry.node == layout.directories[0].node ? std::string() : entry.node->name;
        KeyName key;
        MakeKeyName(name.data(), name.size(), codePage, key);
        table.resize((table.size() + kNameUnitBytes - 1) / kNameUnitBytes * kNameUnitBytes, 0);
        offsets.push_back(static_cast<uint32_t>(table.size()));
        const size_t at = table.size();
        const size_t keyBytes = key.units * kNameUnitBytes;
        table.resize(at + kNameKey + keyBytes + name.size() + 1, 0);
        Put(table, at + kNameUnits, key.units, 2);
        Put(table, at + kNameSum, key.sum, 2);
        std::memcpy(table.data() + at + kNameKey, key.bytes, keyBytes);
        std::memcpy(table.data() + at + kNameKey + keyBytes, name.data(), name.size());
    }
    table.resize((table.size() + kNameUnitBytes - 1) / kNameUnitBytes * kNameUnitBytes, 0);
    return table;
}

// A file's data as it is stored: packed when that is asked for and pays.
std::vector<uint8_t> StoredData(const ArchiveNode& file, const ArchiveOptions& options, bool& packed) {
    packed = false;
    if (options.version < kArchiveFirstPackingVersion) return file.bytes;
    if (!file.packedAsIs.empty()) {
        packed = true;
        return file.packedAsIs;
    }
    if (!options.pack || file.bytes.empty() || file.bytes.size() > kMaxPackedInput) return file.bytes;
    std::vector<uint8_t> data = PackData(file.bytes.data(), file.bytes.size());
    if (data.size() > file.bytes.size() - file.bytes.size() / kWorthPackingDivisor) return file.bytes;
    packed = true;
    return data;
}

struct EntryData {
    uint32_t offset = 0;
    uint32_t packedSize = kNotPacked;
};

bool CheckPacked(const ArchiveNode& file, const std::vector<uint8_t>& stored, std::string& error) {
    if (!file.packedAsIs.empty()) return true;   // a test's own bytes, good or bad on purpose
    std::vector<uint8_t> back(file.bytes.size());
    if (UnpackArchiveData(stored.data(), stored.size(), back.data(), back.size()) && back == file.bytes) return true;
    error = "packing does not give the bytes back (a fault of the packer): " + file.name;
    return false;
}

}  // namespace

bool WriteArchive(const ArchiveNode& root, const ArchiveOptions& options, std::vector<uint8_t>& out, std::string& error) {
    if (options.version < 0 || options.version > kArchiveNewestVersion) {
        error = "no such archive version: " + std::to_string(options.version);
        return false;
    }
    const size_t entryBytes = options.version >= kArchiveFirstPackingVersion ? kEntryBytesLong : kEntryBytesShort;
    const size_t headerBytes = options.version >= kArchiveCodePageVersion ? kArchiveHeaderBytesWithCodePage : kArchiveHeaderBytes;
    const int codePage = options.version >= kArchiveCodePageVersion ? ArchiveCodePage(options.codePage) : kCodePageDefault;
    Layout layout;
    if (!Flatten(root, entryBytes, layout)) {
        error = "too many entries for one archive";
        return false;
    }
    if (!CheckNames(layout, codePage, error)) return false;

    out.assign(headerBytes, 0);
    std::vector<EntryData> data(layout.entries.size());
    for (size_t i = 0; i < layout.entries.size(); ++i) {
        const ArchiveNode& node = *layout.entries[i].node;
        if (node.directory || i == 0) continue;
        bool packed = false;
        const std::vector<uint8_t> stored = StoredData(node, options, packed);
        if (packed && !CheckPacked(node, stored, error)) return false;
        if (out.size() + stored.size() > kMaxArchiveBytes || node.bytes.size() > kMaxArchiveBytes) {
            error = "the archive would pass 4 GiB at " + node.name;
            return false;
        }
        data[i].offset = static_cast<uint32_t>(out.size() - headerBytes);
        data[i].packedSize = packed ? static_cast<uint32_t>(stored.size()) : kNotPacked;
        out.insert(out.end(), stored.begin(), stored.end());
    }

    std::vector<uint32_t> nameOffsets;
    const std::vector<uint8_t> names = NameTable(layout, codePage, nameOffsets);
    std::vector<uint8_t> entries(layout.entries.size() * entryBytes, 0);
    for (size_t i = 0; i < layout.entries.size(); ++i) {
        const FlatEntry& e = layout.entries[i];
        const bool isDirectory = e.node->directory || i == 0;
        const size_t at = i * entryBytes;
        Put(entries, at + kEntryNameOffset, nameOffsets[i], 4);
        Put(entries, at + kEntryAttributes, isDirectory ? kAttributeDirectory : kAttributeArchive, 4);
        for (size_t time : {kEntryCreated, kEntryAccessed, kEntryWritten}) Put(entries, at + time, kFixedFileTime, 8);
        Put(entries, at + kEntryDataOffset, isDirectory ? e.directoryRecord : data[i].offset, 4);
        Put(entries, at + kEntrySize, isDirectory ? 0 : e.node->bytes.size(), 4);
        if (entryBytes == kEntryBytesLong) Put(entries, at + kEntryPackedSize, isDirectory ? kNotPacked : data[i].packedSize, 4);
    }
    std::vector<uint8_t> directories(layout.directories.size() * kDirectoryBytes, 0);
    for (size_t d = 0; d < layout.directories.size(); ++d) {
        const FlatDirectory& dir = layout.directories[d];
        const size_t at = d * kDirectoryBytes;
        Put(directories, at + kDirectoryOwnEntry, dir.ownEntry, 4);
        Put(directories, at + kDirectoryParent, dir.parent, 4);
        Put(directories, at + kDirectoryCount, dir.node->children.size(), 4);
        Put(directories, at + kDirectoryFirst, dir.first, 4);
    }

    const uint64_t tableOffset = out.size();
    const uint64_t tableSize = names.size() + entries.size() + directories.size();
    if (tableOffset + tableSize > kMaxArchiveBytes) {
        error = "the archive would pass 4 GiB";
        return false;
    }
    out.insert(out.end(), names.begin(), names.end());
    out.insert(out.end(), entries.begin(), entries.end());
    out.insert(out.end(), directories.begin(), directories.end());
    Put(out, kHeaderMagic, kArchiveMagic, 2);
    Put(out, kHeaderVersion, static_cast<uint64_t>(options.version), 2);
    Put(out, kHeaderTableSize, tableSize, 4);
    Put(out, kHeaderDataStart, headerBytes, 4);
    Put(out, kHeaderTableOffset, tableOffset, 4);
    Put(out, kHeaderEntryTable, names.size(), 4);
    Put(out, kHeaderDirectoryTable, names.size() + entries.size(), 4);
    if (headerBytes == kArchiveHeaderBytesWithCodePage) Put(out, kHeaderCodePage, options.codePage, 4);
    ApplyArchiveKey(out.data(), out.size(), 0, MakeArchiveKey(nullptr));
    return true;
}
