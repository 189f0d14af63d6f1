// Game files served from archives through the file layer: an archive in place of a directory,
// the lookup inside it, the prefixes tried, the limits, and archives that lie.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "archive_writer.h"
#include "platform/archive_format.h"
#include "platform/archive_tables.h"
#include "platform/platform.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

ArchiveNode File(const std::string& name, const std::string& content, const Bytes& packedAsIs = {}) {
    ArchiveNode node;
    node.name = name;
    node.bytes = ToBytes(content);
    node.packedAsIs = packedAsIs;
    return node;
}

ArchiveNode Dir(const std::string& name, std::vector<ArchiveNode> children) {
    ArchiveNode node;
    node.name = name;
    node.directory = true;
    node.children = std::move(children);
    return node;
}

Bytes Archive(const ArchiveNode& root, int version = kArchiveNewestVersion) {
    ArchiveOptions options;
    options.version = version;
    Bytes out;
    std::string error;
    EXPECT_TRUE(WriteArchive(root, options, out, error)) << error;
    return out;
}

void Put(const TempDir& dir, const std::string& relative, const Bytes& bytes) {
    dir.Write(relative, std::string(bytes.begin(), bytes.end()));
}

// The whole file through FileOpen/FileRead, or "(not found)".
std::string ReadGameFile(const std::string& path) {
    const int h = FileOpen(path.c_str(), 0);
    if (h == 0) return "(not found)";
    std::string all;
    char c;
    while (FileRead(&c, 1, h) == 0) all += c;
    FileClose(h);
    return all;
}

// The file's lines through FileReadLine, each followed by '|'.
std::string ReadGameLines(const std::string& path) {
    const int h = FileOpen(path.c_str(), 0);
    if (h == 0) return "(not found)";
    std::string all;
    char buf[256];
    while (!FileAtEnd(h)) {
        if (FileReadLine(buf, sizeof buf, h) < 0) {
            all += "(unreadable)";
            break;
        }
        all += buf;
        all += '|';
    }
    FileClose(h);
    return all;
}

// Packed data as it is stored: the head (marker 0xFF) and the stream.
Bytes PackedAsIs(uint32_t unpacked, const Bytes& stream) {
    Bytes p(kPackedHeadBytes + stream.size(), 0);
    const uint32_t packed = static_cast<uint32_t>(p.size());
    for (int b = 0; b < 4; ++b) {
        p[kPackedHeadUnpacked + b] = static_cast<uint8_t>(unpacked >> (8 * b));
        p[kPackedHeadPacked + b] = static_cast<uint8_t>(packed >> (8 * b));
    }
    p[kPackedHeadMarker] = 0xFF;
    for (size_t i = 0; i < stream.size(); ++i) p[kPackedHeadBytes + i] = stream[i];
    return p;
}

constexpr const char* kTemporaryDirectory = "/tmp";

class Archives : public ::testing::Test {
protected:
    // Every test's directory lies in the temporary directory, which stands for the game's here.
    void SetUp() override {
        SetArchiveExtension("hng");
        SetArchiveRoot(kTemporaryDirectory);
    }
    void TearDown() override {
        SetArchiveExtension(nullptr);
        SetArchiveRoot(nullptr);
        EXPECT_EQ(CloseUnusedArchives(), 0) << "a test left a file open";
    }
    std::string GamePath(const TempDir& dir, const std::string& relative) const { return dir.Path() + "\\" + relative; }
};

TEST_F(Archives, TheArchiveWinsOverThePlainDirectoryOfItsName) {
    TempDir dir;
    Put(dir, "data.hng", Archive(Dir("", {File("a.txt", "archived")})));
    dir.Write("data/a.txt", "plain");
    dir.Write("data/only_plain.txt", "plain only");
    dir.Write("save/s.txt", "saved");
    EXPECT_EQ(ReadGameFile(GamePath(dir, "data\\a.txt")), "archived");
    EXPECT_EQ(ReadGameFile(GamePath(dir, "data\\only_plain.txt")), "(not found)");
    EXPECT_EQ(ReadGameFile(GamePath(dir, "save\\s.txt")), "saved");
    // Without the extension set nothing is looked for in archives.
    SetArchiveExtension(nullptr);
    EXPECT_EQ(ReadGameFile(GamePath(dir, "data\\a.txt")), "plain");
}

TEST_F(Archives, LookupFoldsLettersButNotTwoByteCharactersAndWalksDirectories) {
    TempDir dir;
    // "ア" (83 41) comes first: folding the 'a' trail byte of "ヂ" (83 61) would find it instead.
    Put(dir, "data.hng", Archive(Dir("", {File("\x83\x41.txt", "A trail"), File("\x83\x61.txt", "a trail"),
                                          File("\x83\x5C.txt", "backslash trail"), File("pat_player.png", "player"),
                                          Dir("Sub", {File("Deep.txt", "deep"), Dir("more", {})})})));
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"data\\pat_player.png", "player"},
        {"data\\PAT_PLAYER.PNG", "player"},
        {"data/Pat_Player.Png", "player"},
        {"data\\\x83\x61.txt", "a trail"},
        {"data\\\x83\x41.TXT", "A trail"},
        {"data\\\x83\x5C.txt", "backslash trail"},
        {"data\\sub\\deep.txt", "deep"},
        {"DATA\\sub\\deep.txt", "(not found)"},            // the directory is the file system's: case counts
        {"data\\SUB\\.\\more\\..\\DEEP.TXT", "deep"},
        {"data\\sub\\..\\pat_player.png", "player"},
        {"data\\sub\\..\\..\\data\\sub\\deep.txt", "deep"},
        {"data\\sub", "(not found)"},                      // a directory is no file
        {"data\\sub\\more", "(not found)"},
        {"data\\deep.txt", "(not found)"},
        {"data\\pat_player.png\\x", "(not found)"},        // a file is no directory
    };
    for (const auto& c : cases) EXPECT_EQ(ReadGameFile(GamePath(dir, c.path)), c.expected) << c.path;
}

TEST_F(Archives, EveryVersionReadsWithItsOwnEntrySize) {
    const ArchiveNode tree = Dir("", {File("a.txt", "first"), Dir("d", {File("b.txt", std::string(300, 'b'))}),
                                      File("z.txt", "last")});
    for (int version = 0; version <= kArchiveNewestVersion; ++version) {
        TempDir dir;
        const Bytes archive = Archive(tree, version);
        Bytes header(archive.begin(), archive.begin() + kArchiveHeaderBytes);
        ApplyArchiveKey(header.data(), header.size(), 0, MakeArchiveKey(nullptr));
        const size_t entries = Le32At(&header[kHeaderDirectoryTable]) - Le32At(&header[kHeaderEntryTable]);
        EXPECT_EQ(entries, 5 * (version < 2 ? kEntryBytesShort : kEntryBytesLong)) << "version " << version;
        Put(dir, "data.hng", archive);
        EXPECT_EQ(ReadGameFile(GamePath(dir, "data\\z.txt")), "last") << "version " << version;
        EXPECT_EQ(ReadGameFile(GamePath(dir, "data\\d\\b.txt")), std::string(300, 'b')) << "version " << version;
        CloseUnusedArchives();
    }
}

TEST_F(Archives, PlainStoredAndPackedFilesReadAlike) {
    std::string text = "first\r\nsecond\n\r\n" + std::string(254, 'a') + "\x95\x5C" + "tail\r\n";
    for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + " of a script that repeats itself\r\n";
    text += "last";
    // A packed file that repeats its last byte: length 6 (code 2 << 3), distance 1.
    const Bytes runPacked = PackedAsIs(8, {'x', 'y', 0xFF, 0x10, 0x00});
    TempDir dir;
    ArchiveOptions stored;
    stored.pack = false;
    Bytes storedArchive;
    std::string error;
    ASSERT_TRUE(WriteArchive(Dir("", {File("t.txt", text)}), stored, storedArchive, error));
    Put(dir, "stored.hng", storedArchive);
    Put(dir, "packed.hng", Archive(Dir("", {File("t.txt", text), File("run.txt", "xyyyyyyy", runPacked)})));
    dir.Write("plain/t.txt", text);
    ASSERT_LT(Archive(Dir("", {File("t.txt", text)})).size(), storedArchive.size()) << "the text was not packed";

    // The two-byte character across the 255-byte limit is dropped whole, from every source alike.
    const std::string plain = ReadGameLines(GamePath(dir, "plain\\t.txt"));
    EXPECT_EQ(plain.substr(0, 14) + plain.substr(14 + 254, 10), "first|second|||line 0 of");
    EXPECT_EQ(ReadGameLines(GamePath(dir, "stored\\t.txt")), plain);
    EXPECT_EQ(ReadGameLines(GamePath(dir, "packed\\t.txt")), plain);
    EXPECT_EQ(ReadGameFile(GamePath(dir, "packed\\run.txt")), "xyyyyyyy");

    for (const char* name : {"plain\\t.txt", "stored\\t.txt", "packed\\t.txt"}) {
        const int h = FileOpen(GamePath(dir, name).c_str(), 0);
        ASSERT_GT(h, 0) << name;
        std::string bytes(text.size(), '\0');
        EXPECT_EQ(FileRead(bytes.data(), 7, h), 0) << name;
        EXPECT_EQ(FileRead(bytes.data() + 7, static_cast<int64_t>(text.size()) - 7, h), 0) << name;
        EXPECT_EQ(bytes, text) << name;
        EXPECT_TRUE(FileAtEnd(h)) << name;
        EXPECT_EQ(FileRead(bytes.data(), 1, h), -1) << name;   // nothing left
        FileClose(h);
    }
}

TEST_F(Archives, PrefixesAreTriedFromTheLeftAndTheOneThatServedIsRemembered) {
    TempDir dir;
    Put(dir, "game/data.hng", Archive(Dir("", {File("a.txt", "inner")})));
    EXPECT_EQ(ReadGameFile(GamePath(dir, "game\\data\\a.txt")), "inner");
    // An archive of the directory above appears: the path under the remembered prefix is not
    // looked for in it, a path outside that prefix is, and then that shorter prefix is remembered.
    Put(dir, "game.hng", Archive(Dir("", {Dir("data", {File("a.txt", "outer")}), File("other.txt", "outer other")})));
    EXPECT_EQ(ReadGameFile(GamePath(dir, "game\\data\\a.txt")), "inner");
    EXPECT_EQ(ReadGameFile(GamePath(dir, "game\\other.txt")), "outer other");
    EXPECT_EQ(ReadGameFile(GamePath(dir, "game\\data\\a.txt")), "outer");
}

// Only directories inside the game directory may be archives: one named after the game
// directory, after a directory above it or after a directory beside it serves nothing, however
// well formed, and what lies beside the game is read as it is.
TEST_F(Archives, NothingOutsideTheGameDirectoryIsServedByAnArchive) {
    TempDir dir;
    const Bytes everything = Archive(Dir("", {Dir("save", {File("SaveData01.sav", "LIFE:999")}),
                                              Dir("data", {File("a.txt", "from outside")}), File("x.txt", "from outside")}));
    Put(dir, "game.hng", everything);
    Put(dir, "elsewhere.hng", everything);
    dir.Write("game/save/SaveData01.sav", "the player's own save");
    dir.Write("game/data/a.txt", "plain");
    dir.Write("elsewhere/x.txt", "beside the game");
    SetArchiveRoot(GamePath(dir, "game").c_str());
    EXPECT_EQ(ReadGameFile(GamePath(dir, "game\\save\\SaveData01.sav")), "the player's own save");
    EXPECT_EQ(ReadGameFile(GamePath(dir, "game\\data\\a.txt")), "plain");
    EXPECT_EQ(ReadGameFile(GamePath(dir, "elsewhere\\x.txt")), "beside the game");
    // ".." that climbs out of the game directory is resolved first and lands outside it too.
    EXPECT_EQ(ReadGameFile(GamePath(dir, "game\\..\\elsewhere\\x.txt")), "beside the game");
    // An archive of a directory inside the game is still used.
    Put(dir, "game/data.hng", Archive(Dir("", {File("a.txt", "archived")})));
    EXPECT_EQ(ReadGameFile(GamePath(dir, "game\\data\\a.txt")), "archived");
}

TEST_F(Archives, The513thOpenFileFails) {
    TempDir dir;
    Put(dir, "data.hng", Archive(Dir("", {File("f.txt", "f")})));
    dir.Write("plain.txt", "p");
    const std::string path = GamePath(dir, "data\\f.txt");
    std::vector<int> handles;
    for (int i = 0; i < 512; ++i) {
        handles.push_back(FileOpen(path.c_str(), 0));
        ASSERT_GT(handles.back(), 0) << "file " << i + 1;
    }
    EXPECT_EQ(FileOpen(path.c_str(), 0), 0);
    EXPECT_EQ(FileOpen(GamePath(dir, "plain.txt").c_str(), 0), 0);
    FileClose(handles.back());
    handles.back() = FileOpen(GamePath(dir, "plain.txt").c_str(), 0);
    EXPECT_GT(handles.back(), 0);
    for (int h : handles) FileClose(h);
}

TEST_F(Archives, AFullArchiveTableClosesArchivesWithoutOpenFiles) {
    constexpr int kArchives = 513;
    TempDir dir;
    auto name = [](int i) { return "d" + std::to_string(i); };
    for (int i = 0; i < kArchives; ++i) Put(dir, name(i) + ".hng", Archive(Dir("", {File("f.txt", name(i))})));
    std::vector<int> handles;
    for (int i = 0; i < kArchives - 1; ++i) {
        handles.push_back(FileOpen(GamePath(dir, name(i) + "\\f.txt").c_str(), 0));
        ASSERT_GT(handles.back(), 0) << name(i);
    }
    FileClose(handles[0]);   // d0 is the only archive no file reads from
    EXPECT_EQ(ReadGameFile(GamePath(dir, name(kArchives - 1) + "\\f.txt")), name(kArchives - 1));
    char buf[16];
    EXPECT_GE(FileReadLine(buf, sizeof buf, handles[1]), 0);
    EXPECT_STREQ(buf, "d1");
    for (size_t i = 1; i < handles.size(); ++i) FileClose(handles[i]);
}

// ---- Archives that lie ------------------------------------------------------------------------

// The fixture tree: entries 0 root, 1 a.txt (stored), 2 p.txt (packed), 3 sub, 4 sub/x.txt.
constexpr int kEntryA = 1;
constexpr int kEntryPacked = 2;
constexpr int kEntrySub = 3;
constexpr uint32_t kFar = 0x7FFFFFF0;

struct Decoded {
    Bytes bytes;
    uint32_t At(size_t offset) const { return Le32At(&bytes[offset]); }
    void Set(size_t offset, uint32_t value) {
        for (int b = 0; b < 4; ++b) bytes[offset + b] = static_cast<uint8_t>(value >> (8 * b));
    }
    size_t Entry(int index) const {
        return At(kHeaderTableOffset) + At(kHeaderEntryTable) + static_cast<size_t>(index) * kEntryBytesLong;
    }
    size_t RootDirectory() const { return At(kHeaderTableOffset) + At(kHeaderDirectoryTable); }
    size_t PackedHead() const { return At(kHeaderDataStart) + At(Entry(kEntryPacked) + kEntryDataOffset); }
};

std::string Repeated() {
    std::string s;
    for (int i = 0; i < 30; ++i) s += "packed words ";
    return s;
}

Bytes FixtureArchive(const Bytes& packedAsIs = {}, const std::string& packedContent = Repeated()) {
    return Archive(Dir("", {File("a.txt", "archived a"), File("p.txt", packedContent, packedAsIs),
                            Dir("sub", {File("x.txt", "archived x")})}));
}

struct Corruption {
    const char* name;
    std::function<void(Decoded&)> patch;
    const char* path;
    const char* expected;
};

TEST_F(Archives, ArchivesThatLieFailCleanly) {
    const Corruption cases[] = {
        // The archive itself is not usable: the plain file is read instead.
        {"magic", [](Decoded& d) { d.bytes[0] = 'X'; }, "data\\a.txt", "plain a"},
        {"version 5", [](Decoded& d) { d.bytes[kHeaderVersion] = 5; }, "data\\a.txt", "plain a"},
        {"table block past the end", [](Decoded& d) { d.Set(kHeaderTableOffset, kFar); }, "data\\a.txt", "plain a"},
        {"table block size past the end", [](Decoded& d) { d.Set(kHeaderTableSize, kFar); }, "data\\a.txt", "plain a"},
        {"entry table after the directory table",
         [](Decoded& d) { d.Set(kHeaderEntryTable, d.At(kHeaderDirectoryTable) + 4); }, "data\\a.txt", "plain a"},
        {"no room for the root", [](Decoded& d) { d.Set(kHeaderDirectoryTable, d.At(kHeaderTableSize) - 8); },
         "data\\a.txt", "plain a"},
        // The archive serves the directory, but this file's entry lies: the open fails.
        {"data offset past the end", [](Decoded& d) { d.Set(d.Entry(kEntryA) + kEntryDataOffset, kFar); }, "data\\a.txt",
         "(not found)"},
        {"size past the end", [](Decoded& d) { d.Set(d.Entry(kEntryA) + kEntrySize, kFar); }, "data\\a.txt",
         "(not found)"},
        {"size that wraps 32 bits", [](Decoded& d) { d.Set(d.Entry(kEntryA) + kEntrySize, 0xFFFFFFF0); }, "data\\a.txt",
         "(not found)"},
        {"packed size past the end", [](Decoded& d) { d.Set(d.Entry(kEntryPacked) + kEntryPackedSize, kFar); },
         "data\\p.txt", "(not found)"},
        {"packed size shorter than a head", [](Decoded& d) { d.Set(d.Entry(kEntryPacked) + kEntryPackedSize, 4); },
         "data\\p.txt", "(not found)"},
        {"head and entry disagree", [](Decoded& d) { d.Set(d.Entry(kEntryPacked) + kEntrySize, 1); }, "data\\p.txt",
         "(not found)"},
        {"more than packed data can give",
         [](Decoded& d) {
             d.Set(d.Entry(kEntryPacked) + kEntrySize, kFar);
             d.Set(d.PackedHead() + kPackedHeadUnpacked, kFar);
         },
         "data\\p.txt", "(not found)"},
        {"name record past the table", [](Decoded& d) { d.Set(d.Entry(kEntryA) + kEntryNameOffset, kFar); },
         "data\\a.txt", "(not found)"},
        {"directory record past the table", [](Decoded& d) { d.Set(d.Entry(kEntrySub) + kEntryDataOffset, kFar); },
         "data\\sub\\x.txt", "(not found)"},
        {"first entry past the table", [](Decoded& d) { d.Set(d.RootDirectory() + kDirectoryFirst, kFar); },
         "data\\a.txt", "(not found)"},
        {"entry count past the table", [](Decoded& d) { d.Set(d.RootDirectory() + kDirectoryCount, 0xFFFFFFFF); },
         "data\\missing.txt", "(not found)"},
    };
    for (const Corruption& c : cases) {
        TempDir dir;
        Decoded d{FixtureArchive()};
        ApplyArchiveKey(d.bytes.data(), d.bytes.size(), 0, MakeArchiveKey(nullptr));
        c.patch(d);
        ApplyArchiveKey(d.bytes.data(), d.bytes.size(), 0, MakeArchiveKey(nullptr));
        Put(dir, "data.hng", d.bytes);
        dir.Write("data/a.txt", "plain a");
        dir.Write("data/p.txt", "plain p");
        EXPECT_EQ(ReadGameFile(GamePath(dir, c.path)), c.expected) << c.name;
        CloseUnusedArchives();
    }
}

TEST_F(Archives, PackedDataThatDoesNotUnpackOpensButNeverReads) {
    // Heads of 10 unpacked bytes over streams that reach before the start, past the end, or stop.
    const struct {
        const char* name;
        Bytes stream;
    } cases[] = {
        {"distance before the start", {'a', 'b', 0xFF, 0x00, 0x02}},
        {"length past the end", {'a', 'b', 0xFF, 0x28, 0x00}},
        {"stream cut short", {'a', 'b', 'c'}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Put(dir, "data.hng", FixtureArchive(PackedAsIs(10, c.stream), "0123456789"));
        const int h = FileOpen(GamePath(dir, "data\\p.txt").c_str(), 0);
        ASSERT_GT(h, 0) << c.name;
        char buf[16];
        EXPECT_EQ(FileRead(buf, 1, h), -1) << c.name;
        EXPECT_EQ(FileReadLine(buf, sizeof buf, h), -1) << c.name;
        EXPECT_TRUE(FileAtEnd(h)) << c.name;
        FileClose(h);
        EXPECT_EQ(ReadGameFile(GamePath(dir, "data\\a.txt")), "archived a") << c.name;
        CloseUnusedArchives();
    }
}

// A few dozen kilobytes of back-references that truly unpack to more than any file the game
// reads: the entry is refused on its claim, before room for it is made, like a missing file.
TEST_F(Archives, AnArchivedFileLargerThanAnyTheGameReadsIsRefused) {
    constexpr uint8_t kLongestCopyOfTheLastByte[] = {0xFF, 0xFC, 0xFF, 0x00};   // 8195 bytes, distance 1
    constexpr uint32_t kCopyBytes = 8195;
    constexpr uint32_t kCopies = 8200;
    constexpr uint32_t kUnpacked = 1 + kCopies * kCopyBytes;   // just over 64 MiB
    Bytes stream = {'a'};
    for (uint32_t i = 0; i < kCopies; ++i) stream.insert(stream.end(), std::begin(kLongestCopyOfTheLastByte), std::end(kLongestCopyOfTheLastByte));
    TempDir dir;
    Decoded d{FixtureArchive(PackedAsIs(kUnpacked, stream), "a")};
    ApplyArchiveKey(d.bytes.data(), d.bytes.size(), 0, MakeArchiveKey(nullptr));
    d.Set(d.Entry(kEntryPacked) + kEntrySize, kUnpacked);
    ApplyArchiveKey(d.bytes.data(), d.bytes.size(), 0, MakeArchiveKey(nullptr));
    Put(dir, "data.hng", d.bytes);
    EXPECT_EQ(FileOpen(GamePath(dir, "data\\p.txt").c_str(), 0), 0);
    EXPECT_EQ(ReadGameFile(GamePath(dir, "data\\a.txt")), "archived a");
}

TEST_F(Archives, AnArchiveWithTheSecondKeyOpensToo) {
    TempDir dir;
    Bytes archive = Archive(Dir("", {File("a.txt", "second key")}));
    ApplyArchiveKey(archive.data(), archive.size(), 0, MakeArchiveKey(nullptr));
    ApplyArchiveKey(archive.data(), archive.size(), 0, SecondArchiveKey());
    Put(dir, "data.hng", archive);
    EXPECT_EQ(ReadGameFile(GamePath(dir, "data\\a.txt")), "second key");
}

// The walk inside one archive, on its own: "." and ".." (which the file layer resolves before it
// ever gets here) and separators at the start, doubled or at the end.
TEST(ArchiveTables, DotsAndSeparatorsWalkTheTree) {
    Bytes archive = FixtureArchive();
    ApplyArchiveKey(archive.data(), archive.size(), 0, MakeArchiveKey(nullptr));
    ArchiveHeader header;
    ASSERT_EQ(ParseArchiveHeader(archive.data(), archive.size(), archive.size(), header), HeaderCheck::Ok);
    const ArchiveTables tables{archive.data() + header.tableOffset, header};
    constexpr int kEntryX = 4;
    constexpr int kNone = -1;
    const struct {
        const char* path;
        int entry;
    } cases[] = {
        {"a.txt", kEntryA}, {"/a.txt", kEntryA}, {"\\sub\\x.txt", kEntryX}, {"sub/../a.txt", kEntryA},
        {"./sub/./x.txt", kEntryX}, {"sub//x.txt", kEntryX}, {"SUB/X.TXT", kEntryX}, {"../a.txt", kNone},
        {"sub/..", kNone}, {"sub/", kNone}, {"sub", kNone}, {".", kNone}, {"", kNone}, {"a.txt/", kNone},
        {"a.txt/x.txt", kNone}, {"x.txt", kNone},
    };
    for (const auto& c : cases) {
        uint64_t found = 0;
        const bool ok = FindArchiveFile(tables, c.path, found);
        EXPECT_EQ(ok, c.entry != kNone) << c.path;
        if (ok) {
            EXPECT_EQ(found, static_cast<uint64_t>(c.entry) * kEntryBytesLong) << c.path;
        }
    }
    // A directory whose parent record lies outside the table: ".." from it finds nothing.
    const size_t subRecord = header.tableOffset + header.directoryTable + kDirectoryBytes;
    for (int b = 0; b < 4; ++b) archive[subRecord + kDirectoryParent + b] = 0x7F;
    uint64_t found = 0;
    EXPECT_FALSE(FindArchiveFile(tables, "sub/../a.txt", found));
    EXPECT_TRUE(FindArchiveFile(tables, "sub/x.txt", found));
}

}  // namespace
