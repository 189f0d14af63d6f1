// Map sources: the readable text a map is written in, compiled to a MapFile and written back.
//
//   # a comment, also after a line's fields (names starting with '#' are written \x23...)
//   chips    chip_practice.png      the four file names; a directive with no name = empty
//   backdrop bg_practice.png
//   music    BGM_Practice.mp3
//   itembox                         (empty: the game uses chip_itembox.png)
//   width    80                     columns, 20 to 1000
//   version  1                      optional; 0 = the old layout with four spawn flags
//   tile .  empty                   legend: a symbol of 1 or 2 characters and a role of the tile
//   tile #  ground                    layout (or a tile number); every symbol has the same length
//   class grass 8                   the class of a tile (role or number) on this map only
//   enemy  COLUMN ROW SLOT          catalogue slot 0..13; at most 256
//   spawn  F0 F1 F2 F3 F4 F5        random-spawn flags 0/1 (four with version 0)
//   box    COLUMN ROW ITEM          item id 0..31; at most 10
//   switch SLOT COLUMN ROW [PRESENT]  slot 0..3; present 1 unless given
//   lift   COLUMN ROW KIND          kind 0..7; at most 64
//   grid                            then exactly 15 rows of `width` symbols, top row first
#pragma once

#include <string>

#include "tile_table.h"
#include "world/map_format.h"

// Compiles the text of `path`; false with "path:line: message" in `error`.
bool CompileMapSource(const std::string& path, const TileTable& tiles, MapFile& map, std::string& error);
// The source text of a map file, such that compiling it gives the same file back.
std::string DumpMapSource(const MapFile& map, const TileTable& tiles);
