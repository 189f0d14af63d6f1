/*
 * Defines the handle variables for every shared picture and sound effect and the two catalogues
 * that tie each file name to its handles; the loaders walk the catalogues once at start-up and
 * write the platform's handles through the stored pointers, so the rest of the game reads these
 * variables directly.
 */
#include "core/resources.h"

#include "platform/platform.h"

// Sheet handles, one per cell; as globals they start as zeros until LoadPictureCatalogue fills
// them.
int patPlayer[kPatPlayerCells];
int patPlayerShot1a[kPatPlayerShot1aCells];
int patPlayerShot1b[kPatPlayerShot1bCells];
int patPlayerShot2a[kPatPlayerShot2aCells];
int patPlayerShot2b[kPatPlayerShot2bCells];
int patPlayerShot3a[kPatPlayerShot3aCells];
int patPlayerShot3b[kPatPlayerShot3bCells];
int patBullet01[kPatBullet01Cells];
int patBullet02[kPatBullet02Cells];
int patShield[kPatShieldCells];
int chipItembox[kChipItemboxCells];
int chipCube[kChipCubeCells];
int patItem[kPatItemCells];
int stBullet[kStBulletCells];
int stLifeBar[kStLifeBarCells];
int stMagicBar[kStMagicBarCells];
int stEnemyBar[kStEnemyBarCells];
int stLevelBar[kStLevelBarCells];
int stItem[kStItemCells];
int stItemicon[kStItemiconCells];
int stFieldIcon[kStFieldIconCells];
int stFont[kStFontCells];
// Single pictures start as kNoHandle until they are loaded.
int stCursor1 = kNoHandle;
int stCursor2 = kNoHandle;
int efShot1[kEfShot1Cells];
int efShot2[kEfShot2Cells];
int efShot3[kEfShot3Cells];
int efShot4[kEfShot4Cells];
int efShot5[kEfShot5Cells];
int efBulletChange[kEfBulletChangeCells];
int efShield[kEfShieldCells];
int stStar[kStStarCells];
int efHit01[kEfHit01Cells];
int efHit02[kEfHit02Cells];
int efHit03[kEfHit03Cells];
int efBom01[kEfBom01Cells];
int enemyNeedleTrap = kNoHandle;

// Each effect's handle, written by LoadSoundCatalogue through soundCatalogue; kNoHandle until
// then.
int seOk = kNoHandle;
int seCansel = kNoHandle;
int seSelect = kNoHandle;
int seShot01 = kNoHandle;
int seShot02 = kNoHandle;
int seShot03 = kNoHandle;
int seShot04 = kNoHandle;
int seShot05 = kNoHandle;
int seChange = kNoHandle;
int seShield = kNoHandle;
int seJump01 = kNoHandle;
int seJump02 = kNoHandle;
int seNodamage = kNoHandle;
int seHit01 = kNoHandle;
int seHit02 = kNoHandle;
int seEnemyShot01 = kNoHandle;
int seBoxopen01 = kNoHandle;
int seBoxopen02 = kNoHandle;
int seItemget01 = kNoHandle;
int seItemget02 = kNoHandle;
int seFieldicon = kNoHandle;
int seWarp = kNoHandle;
int seRecovery = kNoHandle;
int seShoping = kNoHandle;
int seWindowopen = kNoHandle;
int seWindowclose = kNoHandle;
int seBom01 = kNoHandle;

// Each row gives the file, cell count, columns, rows, cell width and height, and where the handles
// go; pat_player.png, for one, is cut into a grid 5 wide and 4 high of 64 by 64 cells whose
// handles go into patPlayer.
const PictureEntry pictureCatalogue[] = {
    {"pat_player.png", kPatPlayerCells, 5, 4, 64, 64, patPlayer},
    {"pat_player_shot1a.png", kPatPlayerShot1aCells, 5, 4, 64, 64, patPlayerShot1a},
    {"pat_player_shot1b.png", kPatPlayerShot1bCells, 5, 4, 64, 64, patPlayerShot1b},
    {"pat_player_shot2a.png", kPatPlayerShot2aCells, 5, 4, 64, 64, patPlayerShot2a},
    {"pat_player_shot2b.png", kPatPlayerShot2bCells, 5, 4, 64, 64, patPlayerShot2b},
    {"pat_player_shot3a.png", kPatPlayerShot3aCells, 5, 4, 64, 64, patPlayerShot3a},
    {"pat_player_shot3b.png", kPatPlayerShot3bCells, 5, 4, 64, 64, patPlayerShot3b},
    {"pat_bullet01.png", kPatBullet01Cells, 6, 5, 24, 24, patBullet01},
    {"pat_bullet02.png", kPatBullet02Cells, 12, 4, 24, 24, patBullet02},
    {"pat_shield.png", kPatShieldCells, 3, 1, 80, 80, patShield},
    {"chip_itembox.png", kChipItemboxCells, 4, 1, 32, 32, chipItembox},
    {"chip_cube.png", kChipCubeCells, 6, 2, 32, 32, chipCube},
    {"pat_item.png", kPatItemCells, 6, 7, 32, 32, patItem},
    {"st_bullet.png", kStBulletCells, 5, 1, 32, 32, stBullet},
    {"st_life_bar.png", kStLifeBarCells, 6, 1, 8, 18, stLifeBar},
    {"st_magic_bar.png", kStMagicBarCells, 5, 1, 8, 14, stMagicBar},
    {"st_enemy_bar.png", kStEnemyBarCells, 6, 1, 8, 16, stEnemyBar},
    {"st_level_bar.png", kStLevelBarCells, 2, 1, 16, 24, stLevelBar},
    {"st_item.png", kStItemCells, 2, 1, 24, 24, stItem},
    {"st_itemicon.png", kStItemiconCells, 16, 3, 32, 32, stItemicon},
    {"st_field_icon.png", kStFieldIconCells, 6, 1, 32, 32, stFieldIcon},
    {"st_font.png", kStFontCells, 11, 1, 12, 18, stFont},
    {"st_cursor1.png", 0, 0, 0, 0, 0, &stCursor1},
    {"st_cursor2.png", 0, 0, 0, 0, 0, &stCursor2},
    {"ef_shot1.bmp", kEfShot1Cells, 8, 1, 40, 40, efShot1},
    {"ef_shot2.bmp", kEfShot2Cells, 8, 1, 40, 40, efShot2},
    {"ef_shot3.bmp", kEfShot3Cells, 8, 1, 40, 40, efShot3},
    {"ef_shot4.bmp", kEfShot4Cells, 8, 1, 40, 40, efShot4},
    {"ef_shot5.bmp", kEfShot5Cells, 8, 1, 40, 40, efShot5},
    {"ef_bullet_change.bmp", kEfBulletChangeCells, 16, 1, 40, 40, efBulletChange},
    {"ef_shield.bmp", kEfShieldCells, 8, 3, 80, 80, efShield},
    {"st_star.png", kStStarCells, 6, 1, 32, 32, stStar},
    {"ef_hit01.bmp", kEfHit01Cells, 8, 1, 24, 24, efHit01},
    {"ef_hit02.bmp", kEfHit02Cells, 13, 2, 48, 48, efHit02},
    {"ef_hit03.bmp", kEfHit03Cells, 5, 3, 128, 128, efHit03},
    {"ef_bom01.bmp", kEfBom01Cells, 8, 3, 80, 80, efBom01},
};
// Counted from the array itself, so adding or removing a row needs no other change here.
const int pictureCatalogueSize = sizeof pictureCatalogue / sizeof pictureCatalogue[0];

// Its size is kSoundEffectCount, so more rows than that will not compile; the first three rows
// must stay the menu sounds, because SetSoundVolumes sets only the first kMenuSoundCount rows for
// the menu scope.
const SoundEntryName soundCatalogue[kSoundEffectCount] = {
    {"se_ok.wav", &seOk},
    {"se_cansel.wav", &seCansel},
    {"se_select.wav", &seSelect},
    {"se_shot01.wav", &seShot01},
    {"se_shot02.wav", &seShot02},
    {"se_shot03.wav", &seShot03},
    {"se_shot04.wav", &seShot04},
    {"se_shot05.wav", &seShot05},
    {"se_change.wav", &seChange},
    {"se_shield.wav", &seShield},
    {"se_jump01.wav", &seJump01},
    {"se_jump02.wav", &seJump02},
    {"se_nodamage.wav", &seNodamage},
    {"se_hit01.wav", &seHit01},
    {"se_hit02.wav", &seHit02},
    {"se_enemy_shot01.wav", &seEnemyShot01},
    {"se_boxopen01.wav", &seBoxopen01},
    {"se_boxopen02.wav", &seBoxopen02},
    {"se_itemget01.wav", &seItemget01},
    {"se_itemget02.wav", &seItemget02},
    {"se_fieldicon.wav", &seFieldicon},
    {"se_warp.wav", &seWarp},
    {"se_recovery.wav", &seRecovery},
    {"se_shoping.wav", &seShoping},
    {"se_windowopen.wav", &seWindowopen},
    {"se_windowclose.wav", &seWindowclose},
    {"se_bom01.wav", &seBom01},
};

namespace {

// Passed to LoadSound as the voice count for every effect.
constexpr int kEffectVoices = 3;

}  // namespace

void LoadPictureCatalogue() {
    for (int i = 0; i < pictureCatalogueSize; ++i) {
        const PictureEntry& e = pictureCatalogue[i];
        GameString path = baseDirectory + "\\data\\" + e.file;
        // Rows with count 0, the two cursors, store one handle through the pointer to their single
        // variable.
        if (e.count == 0) {
            *e.handles = LoadImage(path.Text(), 0);
        } else {
            // The sheet call writes count handles into the row's array, which must hold at least
            // that many.
            LoadImageSheet(path.Text(), e.count, e.columns, e.rows, e.cellWidth, e.cellHeight, e.handles, 0);
        }
    }
}

void LoadSoundCatalogue() {
    // The load mode is shared state that StartTrack sets to streaming for music, so the effects
    // set whole loading again here before loading.
    SetSoundLoadMode(kSoundLoadWhole);
    for (const SoundEntryName& e : soundCatalogue) {
        GameString path = baseDirectory + "\\sound\\" + e.file;
        *e.handle = LoadSound(path.Text(), kEffectVoices, -1);
    }
}

void LoadNeedleTrap() {
    // Loaded on its own as a single picture, outside the picture catalogue.
    GameString path = baseDirectory + "\\data\\enemy_ニードルトラップ.png";
    enemyNeedleTrap = LoadImage(path.Text(), 0);
}
