// The effects in the pool: muzzle flashes, the shot change, the shield, sparks and explosions,
// drawn additively (black in their sheets adds nothing) and played one cell a frame.
#include "field/effects.h"

#include "core/core_state.h"
#include "field/field_frame.h"
#include "field/field_state.h"
#include "platform/platform.h"

namespace {

constexpr int kLastShotFlash = 4;           // kinds 0..4: the muzzle flash of each shot kind
constexpr int kEffectKinds = 11;
constexpr int kAddAll = 256;

struct EffectSheet {
    const int* cells;
    int count;
};

constexpr EffectSheet kSheets[kEffectKinds] = {
    {efShot1, sizeof efShot1 / sizeof efShot1[0]},
    {efShot2, sizeof efShot2 / sizeof efShot2[0]},
    {efShot3, sizeof efShot3 / sizeof efShot3[0]},
    {efShot4, sizeof efShot4 / sizeof efShot4[0]},
    {efShot5, sizeof efShot5 / sizeof efShot5[0]},
    {efBulletChange, sizeof efBulletChange / sizeof efBulletChange[0]},
    {efShield, sizeof efShield / sizeof efShield[0]},
    {efHit01, sizeof efHit01 / sizeof efHit01[0]},
    {efHit02, sizeof efHit02 / sizeof efHit02[0]},
    {efHit03, sizeof efHit03 / sizeof efHit03[0]},
    {efBom01, sizeof efBom01 / sizeof efBom01[0]},
};

// The muzzle flash is 40 x 40; turned, it turns about its middle.
constexpr int kShotFlashHalf = 20;
// The shot-change flash sits over the HUD's shot icon, wherever the player is.
constexpr int kChangeFlashX = 4;
constexpr int kChangeFlashY = 4;
// The shield's 80 x 80 cells stand 8 pixels out from the player's 64 x 64 sprite.
constexpr int kShieldOffset = 8;

// The cell an effect shows now, -1 when its sheet has no such cell.
int CellImage(const Effect& e) {
    if (e.kind < 0 || e.kind >= kEffectKinds) return kNoHandle;
    const EffectSheet& sheet = kSheets[e.kind];
    if (e.frame < 0 || e.frame >= sheet.count) return kNoHandle;
    return sheet.cells[e.frame];
}

// A muzzle flash keeps its x relative to the player, so it moves on with a walking player.
void DrawShotFlash(const Effect& e, int image) {
    const int sx = ScreenX(static_cast<int>(e.x) + player.x);
    const int y = static_cast<int>(e.y);
    if (e.angle != 0.0) {
        DrawImageRotated(sx + kShotFlashHalf, y + kShotFlashHalf, 1.0, e.angle, image, 0, 0);
    } else if (e.dir > 0) {
        DrawImage(sx, y, image, 0);
    } else {
        DrawImageFlipped(sx, y, image, 0);
    }
}

void DrawEffect(const Effect& e) {
    const int image = CellImage(e);
    if (image == kNoHandle) return;
    const int sx = ScreenX(static_cast<int>(e.x));
    const int y = static_cast<int>(e.y);
    if (e.kind <= kLastShotFlash) {
        DrawShotFlash(e, image);
        return;
    }
    switch (e.kind) {
    case kEffectShotChange: DrawImage(kChangeFlashX, kChangeFlashY, image, 0); break;
    case kEffectShield: DrawImage(ScreenX(player.x) - kShieldOffset, player.y - kShieldOffset, image, 0); break;
    case kEffectSmallSpark:
    case kEffectHurt: DrawImage(sx, y, image, 0); break;
    default: DrawImageRotated(sx, y, e.scale, e.angle, image, 1, 0); break;
    }
}

}  // namespace

void UpdateEffects() {
    if (effectCount <= 0) return;
    SetBlend(kBlendAdd, kAddAll);
    const int live = effectCount;
    int seen = 0;
    for (int slot = 0; slot < kEffectSlots && seen < live; ++slot) {
        Effect& e = effects[slot];
        if (!e.live) continue;
        ++seen;
        DrawEffect(e);
        if (++e.frame < e.frames) continue;
        e.live = 0;
        --effectCount;
    }
    SetBlend(kBlendNone, 0);
}
