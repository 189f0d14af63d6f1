// Map files built byte by byte for tests, independently of the game's own encoder, so that a
// mistake shared by the reader and the writer cannot hide.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct MapTripleSpec {
    int32_t column;
    int32_t row;
    int32_t value;
};

struct MapSwitchSpec {
    int32_t present;
    int32_t column;
    int32_t row;
};

// Everything a map file holds, with small defaults: a 20-column map whose bottom row is tile 1.
struct MapSpec {
    int32_t version = 1;
    std::string names[4] = {"", "", "", ""};   // chip sheet, backdrop, music, item box sheet
    int32_t width = 20;
    std::vector<int32_t> tiles;                 // file order; empty = bottom row of tile 1
    std::vector<int32_t> classes;               // 256 values; empty = tile 1 has class 13
    std::vector<MapTripleSpec> enemies;
    std::vector<int32_t> spawnFlags = {0, 0, 0, 0, 0, 0};
    std::vector<MapTripleSpec> boxes;
    MapSwitchSpec switches[4] = {};
    std::vector<MapTripleSpec> lifts;
    // Counts written instead of the real ones, for files that lie about their sizes.
    std::optional<int32_t> enemyCount;
    std::optional<int32_t> boxCount;
    std::optional<int32_t> liftCount;
};

inline void PutInt(std::string& out, int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

inline void PutName(std::string& out, const std::string& name) {
    PutInt(out, static_cast<int32_t>(name.size()));
    out += name;
    out.push_back('\0');
}

inline void PutTriples(std::string& out, const std::vector<MapTripleSpec>& records, std::optional<int32_t> count) {
    PutInt(out, count.value_or(static_cast<int32_t>(records.size())));
    for (const MapTripleSpec& r : records) {
        PutInt(out, r.column);
        PutInt(out, r.row);
        PutInt(out, r.value);
    }
}

inline std::string MapFileBytes(const MapSpec& layout) {
    constexpr int kRows = 15;
    constexpr int kSolidTile = 1;
    constexpr int kSolidClass = 13;
    std::string out;
    PutInt(out, layout.version);
    for (const std::string& name : layout.names) PutName(out, name);
    PutInt(out, layout.width);
    std::vector<int32_t> tiles = layout.tiles;
    if (tiles.empty() && layout.width > 0) {
        tiles.assign(static_cast<size_t>(layout.width) * kRows, 0);
        for (int c = 0; c < layout.width; ++c) tiles[static_cast<size_t>((kRows - 1) * layout.width + c)] = kSolidTile;
    }
    for (int32_t t : tiles) PutInt(out, t);
    std::vector<int32_t> classes = layout.classes;
    if (classes.empty()) {
        classes.assign(256, 0);
        classes[kSolidTile] = kSolidClass;
    }
    for (int32_t c : classes) PutInt(out, c);
    PutTriples(out, layout.enemies, layout.enemyCount);
    for (int32_t f : layout.spawnFlags) PutInt(out, f);
    PutTriples(out, layout.boxes, layout.boxCount);
    for (const MapSwitchSpec& s : layout.switches) {
        PutInt(out, s.present);
        PutInt(out, s.column);
        PutInt(out, s.row);
    }
    PutTriples(out, layout.lifts, layout.liftCount);
    return out;
}
