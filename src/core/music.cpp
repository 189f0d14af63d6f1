#include "core/music.h"

#include <cstring>

#include "core/core_state.h"
#include "core/helpers.h"
#include "core/resources.h"
#include "core/settings.h"
#include "platform/platform.h"

namespace {

constexpr const char* kFallbackTrack = "BGM_Main.mp3";
constexpr int kMusicVoices = 3;
constexpr int kPlatformMaxVolume = 255;
constexpr int kMenuSoundCount = 3;   // se_ok, se_cansel, se_select lead the effect catalogue

GameString TrackPath(const char* name) { return baseDirectory + "\\sound\\" + name; }

void StopTrack() {
    if (IsSoundPlaying(musicHandle) == 1) StopSound(musicHandle);
    DeleteSound(musicHandle);
}

void StartTrack(const char* name) {
    SetSoundLoadMode(kSoundLoadStream);
    musicHandle = LoadSound(TrackPath(name).Text(), kMusicVoices, -1);
    SetSoundVolume(PlatformVolume(gameSettings.bgmVolume), musicHandle);
    PlaySound(musicHandle, kPlayLoop, 1);
}

}  // namespace

// Integer scaling after clamping, e.g. a setting of 50 on the 0..100 scale gives 50 * 255 / 100 =
// 127.
int PlatformVolume(int volume) { return ClampVolume(volume) * kPlatformMaxVolume / kMaxVolume; }

void PlayMusic(int mode, const char* name) {
    StopTrack();
    GameString track = mode == kMusicArea ? areaMusic : GameString(name ? name : "");
    // Only a named track is checked here; a missing one becomes BGM_Main.mp3.
    if (mode != kMusicArea && !FileExists(TrackPath(track.Text()))) track.Assign(kFallbackTrack);
    StartTrack(track.Text());
}

void SwitchAreaMusic(const char* name) {
    if (areaMusic == name) return;
    if (!name || !*name) {
        // areaMusic keeps the old name, so a later map naming it again stays silent too.
        StopTrack();
        return;
    }
    const char* track = name;
    if (!FileExists(TrackPath(name))) {
        track = kFallbackTrack;
        // When the fallback for a missing track is already the area's track, it keeps playing
        // without a restart.
        if (areaMusic == track) return;
    }
    areaMusic.Assign(track);
    StopTrack();
    StartTrack(track);
}

void SetSoundVolumes(int volume, int scope) {
    int v = PlatformVolume(volume);
    SetSoundVolume(v, musicHandle);
    int count = scope == kVolumeMenuSounds ? kMenuSoundCount : kSoundEffectCount;
    for (int i = 0; i < count; ++i) SetSoundVolume(v, *soundCatalogue[i].handle);
}
