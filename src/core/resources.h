// The shared pictures and sound effects, loaded once at start-up and kept for the whole run.
// Each handle (or handle array) is named after its file.
#pragma once

// ---- Picture sheets and single pictures, in load order ----
extern int patPlayer[19];
extern int patPlayerShot1a[19];
extern int patPlayerShot1b[19];
extern int patPlayerShot2a[19];
extern int patPlayerShot2b[19];
extern int patPlayerShot3a[19];
extern int patPlayerShot3b[19];
extern int patBullet01[30];
extern int patBullet02[48];
extern int patShield[3];
extern int chipItembox[4];
extern int chipCube[12];
extern int patItem[42];
extern int stBullet[5];
extern int stLifeBar[6];
extern int stMagicBar[5];
extern int stEnemyBar[6];
extern int stLevelBar[2];
extern int stItem[2];
extern int stItemicon[36];
extern int stFieldIcon[6];
extern int stFont[11];
extern int stCursor1;
extern int stCursor2;
extern int efShot1[8];
extern int efShot2[8];
extern int efShot3[8];
extern int efShot4[8];
extern int efShot5[8];
extern int efBulletChange[16];
extern int efShield[24];
extern int stStar[6];
extern int efHit01[8];
extern int efHit02[16];
extern int efHit03[12];
extern int efBom01[24];

// The needle trap, drawn with the enemies.
extern int enemyNeedleTrap;

// ---- Sound effects, in load order ----
extern int seOk;
extern int seCansel;
extern int seSelect;
extern int seShot01;
extern int seShot02;
extern int seShot03;
extern int seShot04;
extern int seShot05;
extern int seChange;
extern int seShield;
extern int seJump01;
extern int seJump02;
extern int seNodamage;
extern int seHit01;
extern int seHit02;
extern int seEnemyShot01;
extern int seBoxopen01;
extern int seBoxopen02;
extern int seItemget01;
extern int seItemget02;
extern int seFieldicon;
extern int seWarp;
extern int seRecovery;
extern int seShoping;
extern int seWindowopen;
extern int seWindowclose;
extern int seBom01;

constexpr int kSoundEffectCount = 27;

// Start-up steps 9, 10 and 12: pictures, effects, the needle trap.
void LoadPictureCatalogue();
void LoadSoundCatalogue();
void LoadNeedleTrap();

// One row of the picture catalogue; tests check the files against it.
struct PictureEntry {
    const char* file;     // under \data\ (code page 932)
    int count;            // cells; 0 = a single picture
    int columns;
    int rows;
    int cellWidth;
    int cellHeight;
    int* handles;
};
extern const PictureEntry pictureCatalogue[];
extern const int pictureCatalogueSize;

struct SoundEntryName {
    const char* file;     // under \sound\ (code page 932)
    int* handle;
};
extern const SoundEntryName soundCatalogue[kSoundEffectCount];
