// The goods table of the shops. A bought upgrade or item does what the same item does out of a
// box, so the effects are the item table's; only the keys are capped here, where a box caps them
// after using its own key.
#include "world/shop_goods.h"

#include "core/core_state.h"
#include "world/items.h"

namespace {

struct GoodsRow {
    int code;
    GoodsText text;
};

constexpr const char* kUsedUp = "一度使うと無くなる、使い捨てアイテム。";

constexpr GoodsRow kGoods[] = {
    {8, {"ライフアップ", "ライフポイントの最大値が少し増えます。", ""}},
    {9, {"マジックアップ", "マジックポイントの最大値が少し増えます。", ""}},
    {10, {"マジックリカバリー", "マジックポイントの回復速度が上昇します。", ""}},
    {11, {"ディフェンスアップ", "敵から受けるダメージが少し減少します。", ""}},
    {12, {"スピードアップ", "プレイヤーの移動速度が少し速くなります。", ""}},
    {13, {"ジャンプアップ", "プレイヤーのジャンプ力が少し上昇します。", ""}},
    {14, {"シールドリング", "シールドの持続時間と効果が上昇します。", ""}},
    {15, {"ノーマルショット", "ノーマルショットの威力と飛距離が強化されます。", ""}},
    {16, {"ワイドショット", "ワイドショットの威力と飛距離が強化されます。", ""}},
    {17, {"レーザーショット", "レーザーショットの威力と飛距離が強化されます。", ""}},
    {18, {"ブレイクショット", "ブレイクショットの威力と飛距離が強化されます。", ""}},
    {19, {"マジカルショット", "マジカルショットの威力と飛距離が強化されます。", ""}},
    {20, {"ライフポーション", "使うとプレイヤーのライフポイントが回復します。", kUsedUp}},
    {21, {"リターンクリスタル", "使うと地上に戻ることができます。", kUsedUp}},
    {22, {"鍵 × 3", "アイテムボックスを開けることができる鍵3つセット。", kUsedUp}},
    {27, {"ゴールドカード", "全てのショップで2割引で買い物できます。", ""}},
    {28, {"ショットパワーアップ", "全ショットの威力が少し上昇します。", ""}},
    {29, {"ショットレンジアップ", "全ショットの飛距離が少し伸びます。", ""}},
    {30, {"ショットスピードアップ", "全ショットの連射速度が少し速くなります。", ""}},
};

constexpr GoodsText kNoGoods = {"", "", ""};

const GoodsRow* RowOf(int code) {
    for (const GoodsRow& row : kGoods) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

}  // namespace

GoodsText GoodsTextOf(int code) {
    const GoodsRow* row = RowOf(code);
    return row ? row->text : kNoGoods;
}

int IsGoods(int code) { return RowOf(code) != nullptr; }

void ApplyGoods(int code) {
    if (!IsGoods(code)) return;
    const char* lines[kItemLines];
    int icon = kNoItemIcon;
    ApplyItem(code, lines, &icon);
    if (progress.keys > kMaxKeys) progress.keys = kMaxKeys;
}
