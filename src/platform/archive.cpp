// The open archives: see archive.h.
//
// An archive keeps its file descriptor for as long as it is open and reads with pread, so that
// the files open in it need no descriptor of their own and keep their positions to themselves
// (music streams from the audio thread while the game reads scripts).
#include "archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "archive_format.h"
#include "archive_unpack.h"
#include "charset.h"
#include "platform_internal.h"

namespace {

// One slot of the table. tables.block points into block, and moving the unique_ptr keeps that
// address, so the pointer survives the move into the table. users counts the files open in the
// archive; only a slot with none may be closed.
struct Archive {
    bool live = false;
    int fd = -1;
    int users = 0;                     // files open in it
    uint64_t fileSize = 0;
    ArchiveKey key = {};
    ArchiveTables tables;
    std::unique_ptr<uint8_t[]> block;  // the decoded table block
    std::string prefix;
};

Archive archives[kMaxOpenArchives];
// An index into archives or kNoArchive. Closing that slot resets it.
int remembered = kNoArchive;

// Returns null for an index outside the table or a closed slot, so each public call tolerates a
// stale index.
Archive* ArchiveAt(int archive) {
    if (archive < 0 || archive >= kMaxOpenArchives || !archives[archive].live) return nullptr;
    return &archives[archive];
}

// pread may return fewer bytes than asked, so the loop goes on from where it stopped. EINTR is
// retried, and end of file (0) fails. Each call carries its own offset, so no file position is
// shared.
bool ReadAt(int fd, uint64_t offset, void* out, size_t count) {
    auto* p = static_cast<uint8_t*>(out);
    while (count > 0) {
        const ssize_t n = pread(fd, p, count, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        count -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

// Whether the first bytes decode to the magic with this key; `decoded` then holds them.
bool DecodesWith(const uint8_t* raw, size_t count, const ArchiveKey& key, uint8_t* decoded) {
    std::memcpy(decoded, raw, count);
    ApplyArchiveKey(decoded, count, 0, key);
    // The size check comes before reading the magic, so a file shorter than the magic fails.
    return count >= sizeof kArchiveMagic && Le16At(decoded + kHeaderMagic) == kArchiveMagic;
}

// Reads and checks everything an archive needs before it takes a place in the table.
bool ReadArchive(int fd, Archive& a) {
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    a.fileSize = static_cast<uint64_t>(info.st_size);
    uint8_t raw[kArchiveHeaderBytesWithCodePage];
    // A file shorter than the header is read as far as it goes; ParseArchiveHeader is told how
    // much there is.
    const size_t available = static_cast<size_t>(std::min<uint64_t>(sizeof raw, a.fileSize));
    if (!ReadAt(fd, 0, raw, available)) return false;
    uint8_t header[sizeof raw];
    // The first key is tried, then SecondArchiveKey. The one that decodes the magic is kept for
    // every later read of this archive.
    a.key = MakeArchiveKey(nullptr);
    if (!DecodesWith(raw, available, a.key, header)) {
        a.key = SecondArchiveKey();
        if (!DecodesWith(raw, available, a.key, header)) return false;
    }
    if (ParseArchiveHeader(header, available, a.fileSize, a.tables.header) != HeaderCheck::Ok) return false;
    const ArchiveHeader& h = a.tables.header;
    // With nothrow, a failed allocation rejects the archive instead of throwing.
    a.block.reset(new (std::nothrow) uint8_t[h.tableSize]);
    if (!a.block || !ReadAt(fd, h.tableOffset, a.block.get(), h.tableSize)) return false;
    // The key is applied by file offset, so the table is decoded with its own offset, as
    // ReadArchiveBytes does for file data.
    ApplyArchiveKey(a.block.get(), h.tableSize, h.tableOffset, a.key);
    a.tables.block = a.block.get();
    return true;
}

int FreeSlot() {
    for (int i = 0; i < kMaxOpenArchives; ++i) {
        if (!archives[i].live) return i;
    }
    return kNoArchive;
}

void Close(int archive) {
    Archive& a = archives[archive];
    close(a.fd);
    // Resetting to the default frees the table block and marks the slot not live.
    a = Archive();
    if (remembered == archive) remembered = kNoArchive;
}

// A file of the archive named in a report: the archive's directory and the path inside it.
void RefuseTooLarge(const Archive& a, const char* path) {
    char name[kMaxPathBytes];
    std::snprintf(name, sizeof name, "%s/%s", a.prefix.c_str(), path);
    ReportRefusedFile(name, "an archived file larger than any the game reads");
}

}  // namespace

// The name is "prefix.extension" in CP932, e.g. "data" and "hng" give "data.hng", converted to
// UTF-8 to open. Any failure returns kNoArchive, or kArchiveTableFull when every slot holds an
// archive with open files.
int OpenArchive(const char* prefix, const char* extension) {
    char name[kMaxPathBytes];
    char utf8[kMaxPathBytes];
    const int length = std::snprintf(name, sizeof name, "%s.%s", prefix, extension);
    if (length < 0 || length >= static_cast<int>(sizeof name)) return kNoArchive;
    if (Cp932ToUtf8(name, length, utf8, sizeof utf8) < 0) return kNoArchive;
    const int fd = OpenRegularFileDescriptor(utf8);
    if (fd < 0) return kNoArchive;
    Archive opened;
    opened.fd = fd;
    // The archive is read and checked before a slot is taken, so a bad file never occupies one.
    if (!ReadArchive(fd, opened)) {
        close(fd);
        return kNoArchive;
    }
    int slot = FreeSlot();
    if (slot == kNoArchive) {
        // This may also close the remembered archive.
        CloseUnusedArchives();
        slot = FreeSlot();
    }
    if (slot == kNoArchive) {
        close(fd);
        return kArchiveTableFull;
    }
    opened.live = true;
    opened.prefix = prefix;
    archives[slot] = std::move(opened);
    return slot;
}

// The first live slot whose prefix matches exactly.
int FindOpenArchive(const char* prefix) {
    for (int i = 0; i < kMaxOpenArchives; ++i) {
        if (archives[i].live && archives[i].prefix == prefix) return i;
    }
    return kNoArchive;
}

const char* ArchivePrefix(int archive) {
    const Archive* a = ArchiveAt(archive);
    // An unknown or closed archive gives "".
    return a ? a->prefix.c_str() : "";
}

bool LocateArchivedFile(int archive, const char* path, ArchivedFile& file) {
    const Archive* a = ArchiveAt(archive);
    uint64_t entryOffset = 0;
    ArchiveEntry entry;
    if (!a || !FindArchiveFile(a->tables, path, entryOffset) || !ReadArchiveEntry(a->tables, entryOffset, entry)) {
        return false;
    }
    ArchivedFile f;
    f.archive = archive;
    // The entry's offset is relative to the data area, e.g. dataStart 4096 and entry offset 100
    // give file offset 4196.
    f.dataOffset = static_cast<uint64_t>(a->tables.header.dataStart) + entry.dataOffset;
    f.size = entry.size;
    f.packed = entry.IsPacked();
    // The bytes in the file are the packed size for a packed file, otherwise the plain size.
    f.stored = f.packed ? entry.packedSize : entry.size;
    if (f.dataOffset + f.stored > a->fileSize) return false;
    if (f.size > kMaxArchivedFileBytes || f.stored > kMaxArchivedFileBytes) {
        RefuseTooLarge(*a, path);
        return false;
    }
    // An unpacked size larger than the stored bytes could produce rejects the entry.
    if (f.packed && f.size > MaxUnpackedSize(f.stored)) return false;
    if (f.packed) {
        uint8_t bytes[kPackedHeadBytes];
        PackedHead head;
        // The packed head read from the data must agree with the entry on both sizes.
        if (f.stored < sizeof bytes || !ReadArchiveBytes(archive, f.dataOffset, bytes, sizeof bytes) ||
            !ReadPackedHead(bytes, sizeof bytes, head) || head.unpacked != f.size || head.packed != f.stored) {
            return false;
        }
    }
    // `file` is written only on success.
    file = f;
    return true;
}

void RetainArchive(int archive) {
    if (Archive* a = ArchiveAt(archive)) ++a->users;
}

void ReleaseArchive(int archive) {
    Archive* a = ArchiveAt(archive);
    // The count never goes below zero, and unknown archives are ignored.
    if (a && a->users > 0) --a->users;
}

bool ReadArchiveBytes(int archive, uint64_t offset, void* out, size_t count) {
    const Archive* a = ArchiveAt(archive);
    if (!a || !ReadAt(a->fd, offset, out, count)) return false;
    // Decoding by offset lets any range be read on its own, in any order.
    ApplyArchiveKey(static_cast<uint8_t*>(out), count, offset, a->key);
    return true;
}

int RememberedArchive() { return remembered; }

// Not checked here; ArchiveAt rejects a stale index when it is used.
void RememberArchive(int archive) { remembered = archive; }

// Closes every live slot with no users and returns how many stay open.
int CloseUnusedArchives() {
    int open = 0;
    for (int i = 0; i < kMaxOpenArchives; ++i) {
        if (!archives[i].live) continue;
        if (archives[i].users == 0) {
            Close(i);
        } else {
            ++open;
        }
    }
    return open;
}
