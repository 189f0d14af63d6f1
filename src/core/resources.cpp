#include "core/resources.h"

#include "platform/platform.h"

int patPlayer[19];
int patPlayerShot1a[19];
int patPlayerShot1b[19];
int patPlayerShot2a[19];
int patPlayerShot2b[19];
int patPlayerShot3a[19];
int patPlayerShot3b[19];
int patBullet01[30];
int patBullet02[48];
int patShield[3];
int chipItembox[4];
int chipCube[12];
int patItem[42];
int stBullet[5];
int stLifeBar[6];
int stMagicBar[5];
int stEnemyBar[6];
int stLevelBar[2];
int stItem[2];
int stItemicon[36];
int stFieldIcon[6];
int stFont[11];
int stCursor1 = kNoHandle;
int stCursor2 = kNoHandle;
int efShot1[8];
int efShot2[8];
int efShot3[8];
int efShot4[8];
int efShot5[8];
int efBulletChange[16];
int efShield[24];
int stStar[6];
int efHit01[8];
int efHit02[16];
int efHit03[12];
int efBom01[24];
int enemyNeedleTrap = kNoHandle;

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

const PictureEntry pictureCatalogue[] = {
    {"pat_player.png", 19, 5, 4, 64, 64, patPlayer},
    {"pat_player_shot1a.png", 19, 5, 4, 64, 64, patPlayerShot1a},
    {"pat_player_shot1b.png", 19, 5, 4, 64, 64, patPlayerShot1b},
    {"pat_player_shot2a.png", 19, 5, 4, 64, 64, patPlayerShot2a},
    {"pat_player_shot2b.png", 19, 5, 4, 64, 64, patPlayerShot2b},
    {"pat_player_shot3a.png", 19, 5, 4, 64, 64, patPlayerShot3a},
    {"pat_player_shot3b.png", 19, 5, 4, 64, 64, patPlayerShot3b},
    {"pat_bullet01.png", 30, 6, 5, 24, 24, patBullet01},
    {"pat_bullet02.png", 48, 12, 4, 24, 24, patBullet02},
    {"pat_shield.png", 3, 3, 1, 80, 80, patShield},
    {"chip_itembox.png", 4, 4, 1, 32, 32, chipItembox},
    {"chip_cube.png", 12, 6, 2, 32, 32, chipCube},
    {"pat_item.png", 42, 6, 7, 32, 32, patItem},
    {"st_bullet.png", 5, 5, 1, 32, 32, stBullet},
    {"st_life_bar.png", 6, 6, 1, 8, 18, stLifeBar},
    {"st_magic_bar.png", 5, 5, 1, 8, 14, stMagicBar},
    {"st_enemy_bar.png", 6, 6, 1, 8, 16, stEnemyBar},
    {"st_level_bar.png", 2, 2, 1, 16, 24, stLevelBar},
    {"st_item.png", 2, 2, 1, 24, 24, stItem},
    {"st_itemicon.png", 36, 16, 3, 32, 32, stItemicon},
    {"st_field_icon.png", 6, 6, 1, 32, 32, stFieldIcon},
    {"st_font.png", 11, 11, 1, 12, 18, stFont},
    {"st_cursor1.png", 0, 0, 0, 0, 0, &stCursor1},
    {"st_cursor2.png", 0, 0, 0, 0, 0, &stCursor2},
    {"ef_shot1.bmp", 8, 8, 1, 40, 40, efShot1},
    {"ef_shot2.bmp", 8, 8, 1, 40, 40, efShot2},
    {"ef_shot3.bmp", 8, 8, 1, 40, 40, efShot3},
    {"ef_shot4.bmp", 8, 8, 1, 40, 40, efShot4},
    {"ef_shot5.bmp", 8, 8, 1, 40, 40, efShot5},
    {"ef_bullet_change.bmp", 16, 16, 1, 40, 40, efBulletChange},
    {"ef_shield.bmp", 24, 8, 3, 80, 80, efShield},
    {"st_star.png", 6, 6, 1, 32, 32, stStar},
    {"ef_hit01.bmp", 8, 8, 1, 24, 24, efHit01},
    {"ef_hit02.bmp", 16, 13, 2, 48, 48, efHit02},
    {"ef_hit03.bmp", 12, 5, 3, 128, 128, efHit03},
    {"ef_bom01.bmp", 24, 8, 3, 80, 80, efBom01},
};
const int pictureCatalogueSize = sizeof pictureCatalogue / sizeof pictureCatalogue[0];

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

constexpr int kEffectVoices = 3;

}  // namespace

void LoadPictureCatalogue() {
    for (int i = 0; i < pictureCatalogueSize; ++i) {
        const PictureEntry& e = pictureCatalogue[i];
        GameString path = baseDirectory + "\\data\\" + e.file;
        if (e.count == 0) {
            *e.handles = LoadImage(path.Text(), 0);
        } else {
            LoadImageSheet(path.Text(), e.count, e.columns, e.rows, e.cellWidth, e.cellHeight, e.handles, 0);
        }
    }
}

void LoadSoundCatalogue() {
    SetSoundLoadMode(kSoundLoadWhole);
    for (const SoundEntryName& e : soundCatalogue) {
        GameString path = baseDirectory + "\\sound\\" + e.file;
        *e.handle = LoadSound(path.Text(), kEffectVoices, -1);
    }
}

void LoadNeedleTrap() {
    GameString path = baseDirectory + "\\data\\enemy_ニードルトラップ.png";
    enemyNeedleTrap = LoadImage(path.Text(), 0);
}
