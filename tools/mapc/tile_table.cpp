#include "tile_table.h"

#include <fstream>
#include <sstream>

#include "text.h"

int TileTable::NumberOf(const std::string& role) const {
    for (int n = 0; n < kTileCount; ++n) {
        if (!roles[n].empty() && roles[n] == role) return n;
    }
    return -1;
}

bool ReadTileTable(const std::string& path, TileTable& table, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        std::vector<std::string> fields = SplitFields(line);
        DropComment(fields, 1);
        if (fields.empty()) continue;
        int number = 0;
        int tileClass = 0;
        auto fail = [&](const std::string& what) {
            error = path + ":" + std::to_string(lineNumber) + ": " + what;
            return false;
        };
        if (fields.size() < 3) return fail("expected: number role class description");
        if (!ParseInt(fields[0], number) || number < 0 || number >= kTileCount) return fail("tile number must be 0 to 255");
        if (!ParseInt(fields[2], tileClass)) return fail("class must be a number");
        if (!table.roles[number].empty()) return fail("tile " + fields[0] + " is listed twice");
        if (table.NumberOf(fields[1]) >= 0) return fail("role " + fields[1] + " is listed twice");
        table.roles[number] = fields[1];
        table.classes[number] = tileClass;
    }
    return true;
}
