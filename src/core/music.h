// The music player: one streamed, looping track at a time, and the one volume setting that
// reaches the music and every effect.
#pragma once

#include "core/core_state.h"

constexpr int kMusicNamed = 0;   // PlayMusic: the named track
constexpr int kMusicArea = 1;    // PlayMusic: the area's track
constexpr int kVolumeMenuSounds = 0;  // SetSoundVolumes: music and the three menu sounds
constexpr int kVolumeAllSounds = 1;   // SetSoundVolumes: music and every effect

void PlayMusic(int mode, const char* name);
void SwitchAreaMusic(const char* name);
void SetSoundVolumes(int volume, int scope);
// Platform volume (0..255) of a volume setting; settings outside 0..100 count as the nearer end.
int PlatformVolume(int volume);
