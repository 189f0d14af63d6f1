// Walking a whole archive held in memory: see archive_contents.h.
#include "archive_contents.h"

#include <set>

#include "platform/archive_format.h"
#include "platform/archive_tables.h"
#include "platform/archive_unpack.h"

namespace {

// The root is depth 0, so 65 levels are walked; a deeper chain is reported as a loop.
constexpr int kMaxDepth = 64;

struct Walk {
    const std::vector<uint8_t>& decoded;
    ArchiveTables tables;
    bool withBytes;
    ArchiveSummary& summary;
    std::string& error;
    std::set<uint64_t> visited;   // directory records met, so that a loop of records ends
};

bool Fail(Walk& w, const std::string& why) {
    w.error = why;
    return false;
}

bool ReadFileData(Walk& w, const ArchiveEntry& entry, ArchivedItem& item) {
    // Data offsets count from the header's dataStart. A packed entry occupies packedSize bytes and
    // any other entry occupies size bytes.
    const uint64_t start = static_cast<uint64_t>(w.tables.header.dataStart) + entry.dataOffset;
    const uint64_t stored = entry.IsPacked() ? entry.packedSize : entry.size;
    // This is checked even without withBytes, so a listing refuses misplaced data just as an
    // extraction does.
    if (start + stored > w.decoded.size()) return Fail(w, item.path + ": its data lies outside the archive");
    if (!w.withBytes) return true;
    const uint8_t* data = w.decoded.data() + start;
    if (!entry.IsPacked()) {
        item.bytes.assign(data, data + stored);
        return true;
    }
    // Bounding the claimed size by MaxUnpackedSize before the resize keeps a forged size from
    // allocating more than the packed data could fill.
    if (entry.size > MaxUnpackedSize(stored)) return Fail(w, item.path + ": its size is more than its packed data can give");
    item.bytes.resize(entry.size);
    if (!UnpackArchiveData(data, stored, item.bytes.data(), item.bytes.size())) return Fail(w, item.path + ": does not unpack");
    return true;
}

bool WalkDirectory(Walk& w, uint64_t record, const std::string& prefix, int depth) {
    ArchiveDirectory dir;
    // Any record met twice fails, so two entries that share one directory record are refused, not
    // only true cycles.
    if (depth > kMaxDepth || !w.visited.insert(record).second) return Fail(w, prefix + ": a directory loops back on itself");
    if (!ReadArchiveDirectory(w.tables, record, dir)) return Fail(w, prefix + ": its directory record lies outside the tables");
    for (uint64_t i = 0; i < dir.count; ++i) {
        ArchiveEntry entry;
        // A directory's entries lie back to back from dir.first, header.entryBytes apart.
        if (!ReadArchiveEntry(w.tables, dir.first + i * w.tables.header.entryBytes, entry)) {
            return Fail(w, prefix + ": an entry lies outside the tables");
        }
        const char* name = StoredArchiveName(w.tables, entry);
        if (!name) return Fail(w, prefix + ": a name lies outside the tables");
        // The root's prefix is empty, so top-level names get no leading slash: "a" at the top,
        // then "a/b" inside it.
        const std::string path = prefix.empty() ? name : prefix + "/" + name;
        if (entry.IsDirectory()) {
            // A directory entry's dataOffset holds its directory record, not file data. Recursing
            // here makes the order depth first, so a subdirectory's files come before its parent's
            // later entries.
            if (!WalkDirectory(w, entry.dataOffset, path, depth + 1)) return false;
            continue;
        }
        ArchivedItem item;
        item.path = path;
        item.size = entry.size;
        item.packedSize = entry.packedSize;
        if (!ReadFileData(w, entry, item)) return false;
        w.summary.files.push_back(std::move(item));
    }
    return true;
}

}  // namespace

bool ReadArchiveContents(const std::vector<uint8_t>& raw, bool withBytes, ArchiveSummary& summary, std::string& error) {
    std::vector<uint8_t> decoded = raw;
    // The key is applied to the copy in place. MakeArchiveKey(nullptr) is the same key
    // WriteArchive applies to its output.
    ApplyArchiveKey(decoded.data(), decoded.size(), 0, MakeArchiveKey(nullptr));
    ArchiveHeader header;
    HeaderCheck check = ParseArchiveHeader(decoded.data(), decoded.size(), decoded.size(), header);
    if (check == HeaderCheck::NotArchive) {
        // Start again from raw, because the first key has already changed the copy.
        decoded = raw;
        ApplyArchiveKey(decoded.data(), decoded.size(), 0, SecondArchiveKey());
        check = ParseArchiveHeader(decoded.data(), decoded.size(), decoded.size(), header);
    }
    switch (check) {
    case HeaderCheck::Ok:
        break;
    case HeaderCheck::NotArchive:
        error = "not an archive";
        return false;
    case HeaderCheck::Refused:
        error = "an archive of a version above " + std::to_string(kArchiveNewestVersion);
        return false;
    case HeaderCheck::Broken:
        error = "the header points outside the file";
        return false;
    }
    // The summary is reset first; if the walk fails, the files met before the failure stay in it.
    summary = ArchiveSummary();
    summary.version = header.version;
    summary.codePage = header.codePage;
    Walk w{decoded, {decoded.data() + header.tableOffset, header}, withBytes, summary, error, {}};
    // The root's record sits at offset 0 of the directory table, which is where the writer places
    // it.
    return WalkDirectory(w, 0, "", 0);
}
