// The game's content as the build lays it out in the game directory: every map with the scripts
// its event points read, the places the passages and the game's own moves put the player, the
// map indexes of the areas, the walls at the maps' ends, the ways down between stacked maps and
// the Slime boss's wall. A map or script that breaks one of these leaves the player stuck, lost
// or reading nothing.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/byte_reader.h"
#include "core/core_state.h"
#include "world/items.h"
#include "world/map_format.h"
#include "world/shop_file.h"
#include "world/world_state.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGameDir = HOSHINAGI_GAME_DIR;
constexpr int kLastRow = kMapRows - 1;
constexpr int kMapNumberDigits = 2;
// The player is two cells tall: its head row is two above the floor it stands on.
constexpr int kPlayerRows = 2;

// Each area's map index base and how many maps its room holds before the next area's base.
struct AreaRoom {
    const char* prefix;
    int base;
    int room;
};
constexpr AreaRoom kAreaRooms[] = {
    {"Home_", 0, 2},     {"Practice_", 2, 2}, {"Slime_", 4, 4},   {"Main_", 8, 10},   {"Stone_", 18, 16},
    {"Fantasy_", 34, 11}, {"Temple_", 45, 11}, {"Earth_", 56, 8},  {"Demo1_", 64, 1},  {"Demo2_", 65, 1},
    {"Demo3_", 66, 1},   {"Demo4_", 67, 1},
};

struct Cell {
    int column;
    int row;
    int tile;
};

// The edits the game makes to a map's cells (the Slime boss's fall on its map, and on the
// surface), so that a map can be checked in both of its states.
struct MapEdit {
    const char* map;
    std::vector<Cell> cells;
};

std::vector<Cell> SlimeBossWall() {
    std::vector<Cell> cells;
    for (int c = 32; c <= 39; ++c) {
        for (int r = 7; r <= 12; ++r) cells.push_back({c, r, 0});
    }
    return cells;
}

const MapEdit kSurfaceEdit = {"Home_01", {{21, 14, 67}, {22, 14, 16}, {23, 14, 18}, {24, 14, 64}}};

// A map as the game reads it, with the questions a player's path asks of it.
class GameMap {
public:
    GameMap() = default;
    GameMap(const GameMap& other) : map_(std::make_unique<MapFile>(*other.map_)) {}
    GameMap(GameMap&&) = default;
    GameMap& operator=(GameMap&&) = default;

    bool Load(const fs::path& file, std::string& error) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string data = bytes.str();
        map_ = std::make_unique<MapFile>();
        ByteReader reader(reinterpret_cast<const unsigned char*>(data.data()), static_cast<int64_t>(data.size()));
        const int result = ParseMapFile(reader, *map_);
        if (result != kMapFileOk) error = MapFileErrorText(result);
        return result == kMapFileOk;
    }

    int Width() const { return map_->width; }
    int Tile(int c, int r) const { return map_->tiles[r * map_->width + c]; }
    // Outside the map's columns and rows a cell is free space, as the game's class lookup has it.
    int ClassAt(int c, int r) const {
        if (c < 0 || c >= map_->width || r < 0 || r > kLastRow) return kClassFree;
        return map_->classes[Tile(c, r)];
    }
    int ClassAtPixel(int x, int y) const { return ClassAt(x / kTileSize, y / kTileSize); }
    bool IsFloor(int c, int r) const { return ClassAt(c, r) >= kClassOneWay; }
    bool IsWall(int c, int r) const { return ClassAt(c, r) > kClassOneWay; }
    void Apply(const std::vector<Cell>& cells) {
        for (const Cell& cell : cells) map_->tiles[cell.row * map_->width + cell.column] = cell.tile;
    }
    const MapFile& File() const { return *map_; }

    // Whether a player whose sprite's top-left corner is (x, y) stands there: both feet on a
    // floor, the body (the wall probes' columns, all of its rows) out of every wall.
    bool StandsAt(int x, int y, std::string& why) const {
        constexpr int kFootLeft = 18;
        constexpr int kFootRight = 44;
        constexpr int kBodyLeft = 16;
        constexpr int kBodyRight = 48;
        constexpr int kHeight = 64;
        constexpr int kStep = 8;
        if (ClassAtPixel(x + kFootLeft, y + kHeight) < kClassOneWay || ClassAtPixel(x + kFootRight, y + kHeight) < kClassOneWay) {
            why = "no floor under the feet";
            return false;
        }
        for (int dy = 0; dy < kHeight; dy += kStep) {
            for (int dx : {kBodyLeft, kBodyRight - 1}) {
                if (IsWall((x + dx) / kTileSize, (y + dy) / kTileSize)) {
                    why = "the body is inside a wall";
                    return false;
                }
            }
        }
        return true;
    }

private:
    std::unique_ptr<MapFile> map_;
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A script's lines as the game's line reader gives them: CR LF ends, nothing else touched.
std::vector<std::string> ScriptLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(ReadText(file));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A whole decimal field, or -1 when it is anything else.
int Decimal(const std::string& text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

std::string Digits(int value, int width) {
    std::string s = std::to_string(value);
    while (static_cast<int>(s.size()) < width) s = "0" + s;
    return s;
}

// The script the game looks for when the player stands under the point at (column, row).
std::string ScriptName(const char* kind, const std::string& map, int column, int row) {
    constexpr int kColumnDigits = 3;
    constexpr int kRowDigits = 2;
    return std::string(kind) + " " + map + "-" + Digits(column, kColumnDigits) + "-" + Digits(row, kRowDigits) + ".txt";
}

// "[KIND] MAP-CCC-RR.txt" into its map, column and row.
struct PointName {
    std::string map;
    int column;
    int row;
};

PointName ParsePointName(const std::string& file) {
    const size_t stemStart = file.find(' ') + 1;
    const std::string stem = file.substr(stemStart, file.rfind('.') - stemStart);
    const size_t rowDash = stem.rfind('-');
    if (rowDash == std::string::npos || rowDash == 0) return {stem, -1, -1};
    const size_t columnDash = stem.rfind('-', rowDash - 1);
    if (columnDash == std::string::npos) return {stem, -1, -1};
    return {stem.substr(0, columnDash), Decimal(stem.substr(columnDash + 1, rowDash - columnDash - 1)),
            Decimal(stem.substr(rowDash + 1))};
}

struct ScriptedClass {
    int tileClass;
    const char* kind;
};
constexpr ScriptedClass kScriptedClasses[] = {
    {kClassMessage, "[MSG]"},
    {kClassShop, "[SHOP]"},
    {kClassPassage, "[MOVE]"},
};

class Content : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        maps_ = new std::map<std::string, GameMap>;
        for (const fs::directory_entry& e : fs::directory_iterator(kGameDir / "map")) {
            if (e.path().extension() != ".map") continue;
            std::string error;
            GameMap map;
            if (!map.Load(e.path(), error)) {
                ADD_FAILURE() << e.path() << ": " << error;
                continue;
            }
            (*maps_)[e.path().stem().string()] = std::move(map);
        }
    }
    static void TearDownTestSuite() {
        delete maps_;
        maps_ = nullptr;
    }

    static const std::map<std::string, GameMap>& Maps() { return *maps_; }
    static bool HasMap(const std::string& name) { return maps_->count(name) != 0; }
    static GameMap& Map(const std::string& name) { return maps_->at(name); }
    static bool HasScript(const std::string& name) { return fs::exists(kGameDir / "text" / name); }

    static std::string Prefix(const std::string& name) { return name.substr(0, name.size() - kMapNumberDigits); }
    static int Number(const std::string& name) { return Decimal(name.substr(name.size() - kMapNumberDigits)); }
    static std::string Neighbour(const std::string& name, int step) {
        return Prefix(name) + Digits(Number(name) + step, kMapNumberDigits);
    }

    // An event point is under a standing player's head: free space for the body below it, a
    // floor under that. A point standing on the floor itself with the same class above it is
    // the lower half of a two-tile door, which no head ever reaches.
    static bool IsLowerHalfOfADoor(const GameMap& m, int c, int r) {
        return m.IsFloor(c, r + 1) && m.ClassAt(c, r - 1) == m.ClassAt(c, r);
    }
    static bool IsAtHeadHeight(const GameMap& m, int c, int r) {
        return r + kPlayerRows <= kLastRow && !m.IsFloor(c, r + 1) && m.IsFloor(c, r + kPlayerRows);
    }

private:
    static std::map<std::string, GameMap>* maps_;
};

std::map<std::string, GameMap>* Content::maps_ = nullptr;

TEST_F(Content, EveryMapBelongsToAnAreaAndFitsItsRoom) {
    ASSERT_FALSE(Maps().empty());
    for (const auto& [name, map] : Maps()) {
        SCOPED_TRACE(name);
        ASSERT_GT(name.size(), static_cast<size_t>(kMapNumberDigits));
        const AreaRoom* area = nullptr;
        for (const AreaRoom& a : kAreaRooms) {
            if (Prefix(name) == a.prefix) area = &a;
        }
        ASSERT_NE(area, nullptr) << "no area has the prefix " << Prefix(name);
        // Maps are numbered from 01; the index base + number must stay below the next area's.
        EXPECT_GE(Number(name), 1);
        EXPECT_LE(Number(name), area->room) << "map index " << area->base + Number(name) << " is past the area's room";
        // A stack has no gaps: walking off the bottom of map N finds map N + 1.
        if (Number(name) > 1) {
            EXPECT_TRUE(HasMap(Neighbour(name, -1))) << "the map above is missing";
        }
    }
}

TEST_F(Content, EveryMapIsClosedAtBothEnds) {
    for (const auto& [name, map] : Maps()) {
        for (int c : {0, map.Width() - 1}) {
            for (int r = 0; r <= kLastRow; ++r) {
                // A breakable block would let a break shot open the map's end.
                EXPECT_GT(map.ClassAt(c, r), kClassBreakable) << name << " column " << c << " row " << r;
            }
        }
    }
}

TEST_F(Content, EveryEventPointIsAtHeadHeightWithItsScript) {
    for (const auto& [name, map] : Maps()) {
        for (int c = 0; c < map.Width(); ++c) {
            for (int r = 0; r <= kLastRow; ++r) {
                for (const ScriptedClass& s : kScriptedClasses) {
                    if (map.ClassAt(c, r) != s.tileClass || IsLowerHalfOfADoor(map, c, r)) continue;
                    SCOPED_TRACE(name + " column " + std::to_string(c) + " row " + std::to_string(r));
                    EXPECT_TRUE(IsAtHeadHeight(map, c, r)) << "no player standing below reaches this point";
                    EXPECT_TRUE(HasScript(ScriptName(s.kind, name, c, r))) << ScriptName(s.kind, name, c, r) << " is missing";
                }
            }
        }
    }
}

TEST_F(Content, EveryScriptIsReadByAnEventPoint) {
    for (const fs::directory_entry& e : fs::directory_iterator(kGameDir / "text")) {
        const std::string file = e.path().filename().string();
        SCOPED_TRACE(file);
        if (file.rfind("[BOSS] ", 0) == 0) continue;
        const ScriptedClass* kind = nullptr;
        for (const ScriptedClass& s : kScriptedClasses) {
            if (file.rfind(std::string(s.kind) + " ", 0) == 0) kind = &s;
        }
        ASSERT_NE(kind, nullptr) << "not a script the game reads";
        const PointName point = ParsePointName(file);
        ASSERT_TRUE(HasMap(point.map)) << "no map " << point.map;
        const GameMap& map = Map(point.map);
        EXPECT_EQ(map.ClassAt(point.column, point.row), kind->tileClass) << "no such event point there";
        EXPECT_TRUE(IsAtHeadHeight(map, point.column, point.row)) << "no player standing below reaches the point";
        EXPECT_EQ(ScriptName(kind->kind, point.map, point.column, point.row), file);
    }
}

// The game puts the player at x = 32 column - 16, y = 32 row for a move script: standing on the
// floor there, neither falling nor stuck in a wall.
TEST_F(Content, EveryPassageLeadsToAPlaceToStand) {
    constexpr int kHalfTile = kTileSize / 2;
    for (const fs::directory_entry& e : fs::directory_iterator(kGameDir / "text")) {
        const std::string file = e.path().filename().string();
        if (file.rfind("[MOVE] ", 0) != 0) continue;
        SCOPED_TRACE(file);
        const std::vector<std::string> lines = ScriptLines(e.path());
        ASSERT_EQ(lines.size(), 3u);
        const std::string to = lines[0] == "-" ? ParsePointName(file).map : lines[0];
        ASSERT_TRUE(HasMap(to)) << "no map " << to;
        const int column = Decimal(lines[1]);
        const int row = Decimal(lines[2]);
        const GameMap& map = Map(to);
        ASSERT_TRUE(column >= 0 && column < map.Width() && row >= 0 && row <= kLastRow) << column << ", " << row;
        std::string why;
        EXPECT_TRUE(map.StandsAt(column * kTileSize - kHalfTile, row * kTileSize, why)) << why;
    }
}

// The game's own moves to the surface: the return cube and a continued game.
TEST_F(Content, TheSurfaceHasGroundWhereTheGameReturnsThePlayer) {
    ASSERT_TRUE(HasMap("Home_01"));
    struct Spot {
        const char* what;
        int x;
        int y;
    };
    const Spot kSpots[] = {{"the return to the surface", 464, 352}, {"a continued game", 480, 352}};
    for (const Spot& s : kSpots) {
        std::string why;
        EXPECT_TRUE(Map("Home_01").StandsAt(s.x, s.y, why)) << s.what << ": " << why;
    }
}

// Walking off the bottom of map N enters map N + 1 at the same x, from its top: every column the
// player can fall out of must be open at the top of the next map, with a floor to land on. The
// last map of an area has no way off its bottom, or the player would fall for ever.
TEST_F(Content, StackedMapsLeadDownIntoOpenSpace) {
    for (const auto& [name, original] : Maps()) {
        GameMap map = original;
        if (name == kSurfaceEdit.map) map.Apply(kSurfaceEdit.cells);
        const bool last = !HasMap(Neighbour(name, 1));
        for (int c = 1; c < map.Width() - 1; ++c) {
            if (map.IsFloor(c, kLastRow) || map.IsWall(c, kLastRow - 1)) continue;
            SCOPED_TRACE(name + " falls out at column " + std::to_string(c));
            ASSERT_FALSE(last) << "the last map of its area";
            const GameMap& below = Map(Neighbour(name, 1));
            for (int d = -1; d <= 1; ++d) {
                for (int r = 0; r < kPlayerRows; ++r) EXPECT_FALSE(below.IsWall(c + d, r)) << "column " << c + d << " row " << r;
            }
            bool lands = false;
            for (int r = kPlayerRows; r <= kLastRow; ++r) lands = lands || below.IsFloor(c, r);
            EXPECT_TRUE(lands) << "nothing to land on below";
        }
    }
}

// The surface's bottom row at columns 21 to 24 is ground until the Slime boss falls; then the
// game opens 22 and 23 onto Home_02.
TEST_F(Content, TheSurfaceHollowIsGroundUntilTheBossFalls) {
    ASSERT_TRUE(HasMap("Home_01"));
    const GameMap& surface = Map("Home_01");
    for (int c = 21; c <= 24; ++c) {
        EXPECT_EQ(surface.ClassAt(c, kLastRow), kClassSolid) << "column " << c;
        for (int r = kLastRow - kPlayerRows; r < kLastRow; ++r) EXPECT_FALSE(surface.IsWall(c, r)) << "column " << c << " row " << r;
    }
    GameMap opened = surface;
    opened.Apply(kSurfaceEdit.cells);
    EXPECT_FALSE(opened.IsFloor(22, kLastRow));
    EXPECT_FALSE(opened.IsFloor(23, kLastRow));
    EXPECT_TRUE(HasMap("Home_02"));
}

// The boss's wall, columns 32 to 39 and rows 7 to 12 of Slime_04, blocks the way on, and neither
// a jump nor a break shot gets past it; once the game clears those cells it is a passage on the
// floor from the boss's room to the room beyond.
TEST_F(Content, TheSlimeBossWallHoldsUntilTheBossFalls) {
    ASSERT_TRUE(HasMap("Slime_04"));
    const GameMap& room = Map("Slime_04");
    for (int c = 32; c <= 39; ++c) {
        for (int r = 0; r <= kLastRow; ++r) EXPECT_GT(room.ClassAt(c, r), kClassBreakable) << "column " << c << " row " << r;
    }
    // Opened, it is a way on the floor from the arena's edge (column 40) to the room beyond
    // (column 31), with no step higher than one row.
    GameMap opened = room;
    opened.Apply(SlimeBossWall());
    int previousFloor = -1;
    for (int c = 40; c >= 31; --c) {
        int floor = 7;
        while (floor <= kLastRow && !opened.IsFloor(c, floor)) ++floor;
        std::string why;
        EXPECT_TRUE(opened.StandsAt(c * kTileSize - kTileSize / 2, (floor - kPlayerRows) * kTileSize, why)) << "column " << c << ": " << why;
        if (previousFloor >= 0) {
            EXPECT_LE(std::abs(floor - previousFloor), 1) << "column " << c;
        }
        previousFloor = floor;
    }
    // The boss stands in the room (catalogue slot 4 of the Slime area) and tells what it left.
    constexpr int kSlimeBossSlot = 4;
    int bosses = 0;
    for (int i = 0; i < room.File().placementCount; ++i) bosses += room.File().placements[i].slot == kSlimeBossSlot;
    EXPECT_EQ(bosses, 1);
    EXPECT_TRUE(HasScript("[BOSS] 00.txt"));
}

// A shop's pictures are files of the data directory.
TEST_F(Content, EveryShopShowsPicturesThatExist) {
    for (const fs::directory_entry& e : fs::directory_iterator(kGameDir / "text")) {
        const std::string file = e.path().filename().string();
        if (file.rfind("[SHOP] ", 0) != 0) continue;
        SCOPED_TRACE(file);
        const std::vector<std::string> lines = ScriptLines(e.path());
        ASSERT_GE(lines.size(), 3u);
        EXPECT_TRUE(fs::exists(kGameDir / "data" / lines[1])) << lines[1];
        if (lines[2] != "-") {
            EXPECT_TRUE(fs::exists(kGameDir / "data" / lines[2])) << lines[2];
        }
    }
}

// Every upgrade that raises a maximum or a level comes from a box, which opens once, or from a
// shop that sells it once; and of each the world gives no more than a saved game may hold.
TEST_F(Content, NoUpgradeGoesBeyondWhatASaveMayHold) {
    std::map<int, int> given;   // item id -> boxes and shops that give it
    for (const auto& [name, map] : Maps()) {
        const MapFile& file = map.File();
        for (int i = 0; i < file.boxCount; ++i) {
            if (RaisesALimit(file.boxes[i].value)) ++given[file.boxes[i].value];
        }
    }
    baseDirectory.Assign(kGameDir.string().c_str());
    for (const fs::directory_entry& e : fs::directory_iterator(kGameDir / "text")) {
        const std::string file = e.path().filename().string();
        if (file.rfind("[SHOP] ", 0) != 0) continue;
        SCOPED_TRACE(file);
        ShopFile shop{};
        const std::string path = kGameDir.string() + "\\text\\" + file;
        ASSERT_EQ(ReadShopFile(path.c_str(), shop), kShopFileOk);
        for (const ShopGoods& goods : shop.goods) {
            if (!RaisesALimit(goods.code)) continue;
            EXPECT_NE(goods.stockId, kUnlimitedStock) << "upgrade " << goods.code << " never sells out";
            ++given[goods.code];
        }
    }
    EXPECT_FALSE(given.empty());
    for (const auto& [id, count] : given) EXPECT_LE(count, kMostOfOneUpgrade) << "upgrade " << id;
}

}  // namespace
