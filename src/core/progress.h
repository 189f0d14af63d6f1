// The player's progress: everything that outlives a map, the one store of achievements.
#pragma once

constexpr int kShotKinds = 5;
constexpr int kEventItemCount = 11;
constexpr int kMapIndexCount = 1001;          // map indexes 0..1000; 0 belongs to no real map
constexpr int kBoxesPerMap = 10;
constexpr int kSwitchesPerMap = 4;
constexpr int kSwitchMapCount = 1000;         // switch flags exist for map indexes 1..1000
constexpr int kShopStockCount = 100;
constexpr int kBossCount = 32;
constexpr int kMaxCoins = 9999;
constexpr int kMaxKeys = 99;

// Event item indexes.
constexpr int kItemLifePotion = 0;
constexpr int kItemReturnCrystal = 1;
constexpr int kItemFireRuby = 2;
constexpr int kItemAquaSapphire = 3;
constexpr int kItemWindEmerald = 4;
constexpr int kItemEarthDiamond = 5;
constexpr int kItemGoldCard = 6;
constexpr int kItemShotPower = 7;
constexpr int kItemShotRange = 8;
constexpr int kItemShotSpeed = 9;
constexpr int kItemDestroyPower = 10;

struct ProgressRecord {
    int lifePoints;              // current LP; 0 = the player is down
    int maxLifePoints;
    int lifeTrail;               // the HUD's delayed LP that follows lifePoints down
    int lifeTrailHold;           // frames before lifeTrail starts to follow
    double magicPoints;          // current MP
    int maxMagicPoints;
    int speedLevel;
    int jumpLevel;
    int magicRecoveryLevel;
    int defenseLevel;
    int shieldLevel;             // 0 = no shield yet
    int shotLevels[kShotKinds];  // Normal, Wide, Laser, Break, Magical; 0 = not learnt
    int coins;                   // 0..9999
    int keys;                    // 0..99
    int eventItems[kEventItemCount];
    int openedBoxes[kMapIndexCount * kBoxesPerMap];      // map index x 10 + box
    int switchFlags[kSwitchMapCount * kSwitchesPerMap];  // (map index - 1) x 4 + slot
    int shopBought[kShopStockCount];
    int bossDefeated[kBossCount];
    int saveSlot;                // 1..3; 0 none; -1 started from debug.ini
};

extern ProgressRecord progress;

// New-game values for the record and the rest of the play state.
void ResetProgress();
