// The item table: every id a map's box may hold, the three lines its message shows, and what it
// does to the progress record. The icon of an item is its id's cell of st_itemicon.
#include "world/items.h"

#include "core/core_state.h"

namespace {

// What an item does; `amount` in its table row says how much or which.
constexpr int kAddCoins = 0;       // coins + amount (the box caps them afterwards)
constexpr int kAddKeys = 1;        // keys + amount (capped the same way)
constexpr int kLifeUp = 2;         // maximum and current LP + amount
constexpr int kMagicUp = 3;        // maximum and current MP + amount
constexpr int kRaiseLevel = 4;     // the level `amount` (kLevel...) + 1
constexpr int kLifePotion = 5;     // a second potion drinks the first at once
constexpr int kTakeEventItem = 6;  // eventItems[amount] = 1

// The levels an item raises.
constexpr int kLevelMagicRecovery = 0;
constexpr int kLevelDefense = 1;
constexpr int kLevelSpeed = 2;
constexpr int kLevelJump = 3;
constexpr int kLevelShield = 4;
constexpr int kLevelShotFirst = 5;   // + shot kind 0..4

struct ItemEntry {
    int kind;
    int effect;
    int amount;
    const char* title;
    const char* gained;
    const char* learnt;    // line 2 instead of `gained` when the level was 0; null: always gained
    const char* note;      // line 3, null for none
};

constexpr const char* kStoneLine = "四宝のひとつ、";

constexpr ItemEntry kItems[kItemCount] = {
    {kItemKindUpgrade, kAddCoins, 1, "Get : コイン 1枚", "コインが1枚増えました！", nullptr, nullptr},
    {kItemKindUpgrade, kAddCoins, 5, "Get : コイン 5枚", "コインが5枚増えました！", nullptr, nullptr},
    {kItemKindUpgrade, kAddCoins, 10, "Get : コイン 10枚", "コインが10枚増えました！", nullptr, nullptr},
    {kItemKindUpgrade, kAddCoins, 30, "Get : コイン 30枚", "コインが30枚増えました！", nullptr, nullptr},
    {kItemKindUpgrade, kAddCoins, 50, "Get : コイン 50枚", "コインが50枚増えました！", nullptr, nullptr},
    {kItemKindUpgrade, kAddCoins, 100, "Get : コイン 100枚", "コインが100枚増えました！", nullptr, nullptr},
    {kItemKindUpgrade, kAddCoins, 200, "Get : コイン 200枚", "コインが200枚増えました！", nullptr, nullptr},
    {kItemKindUpgrade, kAddCoins, 300, "Get : コイン 300枚", "コインが300枚増えました！", nullptr, nullptr},
    {kItemKindUpgrade, kLifeUp, kUpgradeStep, "Get : ライフアップ", "ライフポイントの最大値が増えました！", nullptr, nullptr},
    {kItemKindUpgrade, kMagicUp, kUpgradeStep, "Get : マジックアップ", "マジックポイントの最大値が増えました！", nullptr, nullptr},
    {kItemKindUpgrade, kRaiseLevel, kLevelMagicRecovery, "Get : マジックリカバリー", "マジック自然回復LVが上がりました！", nullptr, nullptr},
    {kItemKindUpgrade, kRaiseLevel, kLevelDefense, "Get : ディフェンスアップ", "ディフェンスLVが上がりました！", nullptr, nullptr},
    {kItemKindUpgrade, kRaiseLevel, kLevelSpeed, "Get : スピードアップ", "スピードLVが上がりました！", nullptr, nullptr},
    {kItemKindUpgrade, kRaiseLevel, kLevelJump, "Get : ジャンプアップ", "ジャンプLVが上がりました！", nullptr, nullptr},
    {kItemKindUpgrade, kRaiseLevel, kLevelShield, "Get : シールドリング", "シールドLVが上がりました！", "シールドを覚えました！", nullptr},
    // The normal shot is known from the start, so it only ever goes up.
    {kItemKindUpgrade, kRaiseLevel, kLevelShotFirst + 0, "Get : ノーマルショット", "ノーマルショットLVが上がりました！", nullptr, nullptr},
    {kItemKindUpgrade, kRaiseLevel, kLevelShotFirst + 1, "Get : ワイドショット", "ワイドショットLVが上がりました！", "ワイドショットを覚えました！", nullptr},
    {kItemKindUpgrade, kRaiseLevel, kLevelShotFirst + 2, "Get : レーザーショット", "レーザーショットLVが上がりました！", "レーザーショットを覚えました！", nullptr},
    {kItemKindUpgrade, kRaiseLevel, kLevelShotFirst + 3, "Get : ブレイクショット", "ブレイクショットLVが上がりました！", "ブレイクショットを覚えました！", nullptr},
    {kItemKindUpgrade, kRaiseLevel, kLevelShotFirst + 4, "Get : マジカルショット", "マジカルショットLVが上がりました！", "マジカルショットを覚えました！", nullptr},
    {kItemKindConsumable, kLifePotion, kItemLifePotion, "Get : ライフポーション", "ライフポーションを獲得しました！", nullptr, "使うと1回だけLPを回復できます。"},
    {kItemKindConsumable, kTakeEventItem, kItemReturnCrystal, "Get : リターンクリスタル", "リターンクリスタルを獲得しました！", nullptr, "使うと1回だけ地上に帰還できます。"},
    {kItemKindUpgrade, kAddKeys, 3, "Get : 鍵 × 3", "鍵を3つ獲得しました！", nullptr, nullptr},
    {kItemKindEvent, kTakeEventItem, kItemFireRuby, "Get : ファイアルビー", kStoneLine, nullptr, "ファイアルビーを取り返しました！"},
    {kItemKindEvent, kTakeEventItem, kItemAquaSapphire, "Get : アクアサファイア", kStoneLine, nullptr, "アクアサファイアを取り返しました！"},
    {kItemKindEvent, kTakeEventItem, kItemWindEmerald, "Get : ウィンドエメラルド", kStoneLine, nullptr, "ウィンドエメラルドを取り返しました！"},
    {kItemKindEvent, kTakeEventItem, kItemEarthDiamond, "Get : アースダイヤ", kStoneLine, nullptr, "アースダイヤを取り返しました！"},
    {kItemKindEvent, kTakeEventItem, kItemGoldCard, "Get : ゴールドカード", "ゴールドカードを獲得しました！", nullptr, "全てのショップで2割引で買い物できます。"},
    {kItemKindEvent, kTakeEventItem, kItemShotPower, "Get : ショットパワーアップ", "ショットパワーアップを獲得しました！", nullptr, "全ショットの威力が少し上昇します。"},
    {kItemKindEvent, kTakeEventItem, kItemShotRange, "Get : ショットレンジアップ", "ショットレンジアップを獲得しました！", nullptr, "全ショットの飛距離が少し伸びます。"},
    {kItemKindEvent, kTakeEventItem, kItemShotSpeed, "Get : ショットスピードアップ", "ショットスピードアップを獲得しました！", nullptr, "全ショットの連射速度が少し速くなります。"},
    {kItemKindEvent, kTakeEventItem, kItemDestroyPower, "Get : デストロイパワー", "デストロイパワーを獲得しました！", nullptr, "全ショットで壁が壊せるようになります。"},
};

constexpr int kFirstStone = 23;
constexpr int kLastStone = 26;

int KnownItem(int id) { return id >= 0 && id < kItemCount; }

int& LevelOf(int level) {
    switch (level) {
    case kLevelMagicRecovery: return progress.magicRecoveryLevel;
    case kLevelDefense: return progress.defenseLevel;
    case kLevelSpeed: return progress.speedLevel;
    case kLevelJump: return progress.jumpLevel;
    case kLevelShield: return progress.shieldLevel;
    default: return progress.shotLevels[level - kLevelShotFirst];
    }
}

// Line 2 of a level item: learning it (from level 0) reads differently from raising it.
const char* RaiseLevel(const ItemEntry& item) {
    int& level = LevelOf(item.amount);
    const int wasUnknown = level == 0;
    ++level;
    return (wasUnknown && item.learnt) ? item.learnt : item.gained;
}

// The effect of `item`; gives its line 2, which for a level depends on the level before.
const char* ApplyEffect(const ItemEntry& item) {
    switch (item.effect) {
    case kAddCoins: progress.coins += item.amount; break;
    case kAddKeys: progress.keys += item.amount; break;
    case kLifeUp:
        progress.maxLifePoints += item.amount;
        progress.lifePoints += item.amount;
        break;
    case kMagicUp:
        progress.maxMagicPoints += item.amount;
        progress.magicPoints += item.amount;
        break;
    case kRaiseLevel: return RaiseLevel(item);
    case kLifePotion:
        if (progress.eventItems[item.amount] == 1) progress.lifePoints = progress.maxLifePoints;
        progress.eventItems[item.amount] = 1;
        break;
    case kTakeEventItem: progress.eventItems[item.amount] = 1; break;
    default: break;
    }
    return item.gained;
}

}  // namespace

void ApplyItem(int id, const char* lines[kItemLines], int* icon) {
    for (int i = 0; i < kItemLines; ++i) lines[i] = nullptr;
    // The maps hold ids 0..31 only. The icon sheet goes on past 31 with the switches' pictures,
    // which would pass a stray id off as an item, so an unknown id shows no icon at all.
    *icon = kNoItemIcon;
    if (!KnownItem(id)) return;
    const ItemEntry& item = kItems[id];
    lines[0] = item.title;
    lines[1] = ApplyEffect(item);
    lines[2] = item.note;
    *icon = id;
}

int RaisesALimit(int id) {
    if (!KnownItem(id)) return 0;
    const int effect = kItems[id].effect;
    return effect == kLifeUp || effect == kMagicUp || effect == kRaiseLevel;
}

int IsStone(int id) { return id >= kFirstStone && id <= kLastStone; }

int ItemKind(int id) { return KnownItem(id) ? kItems[id].kind : kNoItemKind; }
