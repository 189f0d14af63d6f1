// Sound: effects decoded into memory, music streamed, on SDL_mixer. Without an audio device the
// same handles exist and keep their state (volume, playing, looping) silently, so the game and
// its tests behave the same with or without a sound card.
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform_internal.h"

namespace {

constexpr int kIndexBits = 16;
constexpr int kIndexMask = (1 << kIndexBits) - 1;
constexpr int kGenerationMask = 0x7FFF;
constexpr int kMixChannels = 64;
constexpr int kMaxVoices = 16;
constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;
constexpr int kMaxVolume = 255;
constexpr int kBlockingPollMs = 5;
constexpr int64_t kNotPaused = -1;

enum class SoundKind { Chunk, Music, Silent };

struct SoundEntry {
    SoundKind kind = SoundKind::Silent;
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    int voices = 1;
    int volume = kMaxVolume;
    int channels[kMaxVoices] = {};     // channels most recently started for this sound, oldest first
    int channelCount = 0;
    uint32_t lengthMs = 0;
    // Silent twin: whether it "plays" and, for a sound played once, when it ends.
    bool silentPlaying = false;
    bool silentLoop = false;
    uint32_t silentEnds = 0;
    int generation = 1;
    bool live = false;
};

struct AudioState {
    bool started = false;
    bool mixerOpen = false;
    int loadMode = kSoundLoadWhole;
    std::vector<SoundEntry> sounds;
    std::vector<int> freeSlots;
    int currentMusic = kNoHandle;        // handle whose music SDL_mixer is streaming
    int oneShotFile = kNoHandle;         // the sound PlaySoundFile made last
    int64_t pausedAt = kNotPaused;       // clock when the sound was held for a lost focus
};
AudioState audio;

SoundEntry* EntryFor(int handle) {
    if (handle < 0) return nullptr;
    int index = handle & kIndexMask;
    if (index >= static_cast<int>(audio.sounds.size())) return nullptr;
    SoundEntry& e = audio.sounds[index];
    if (!e.live || e.generation != (handle >> kIndexBits)) return nullptr;
    return &e;
}

int AddEntry(const SoundEntry& proto) {
    int index;
    if (!audio.freeSlots.empty()) {
        index = audio.freeSlots.back();
        audio.freeSlots.pop_back();
    } else {
        if (audio.sounds.size() > static_cast<size_t>(kIndexMask)) return kNoHandle;
        audio.sounds.emplace_back();
        index = static_cast<int>(audio.sounds.size()) - 1;
    }
    SoundEntry& e = audio.sounds[index];
    int generation = e.generation;
    e = proto;
    e.generation = generation;
    e.live = true;
    return (generation << kIndexBits) | index;
}

uint32_t ChunkLengthMs(const Mix_Chunk* chunk) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return 0;
    uint64_t frameBytes = static_cast<uint64_t>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (frameBytes == 0) return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(chunk->alen) * 1000 / frameBytes / freq);
}

// Length of a RIFF WAVE file from its header, for the silent twin's timing; 0 when unknown.
uint32_t WaveLengthMs(const char* path) {
    SDL_AudioSpec layout;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* stream = OpenGameFileStream(path);
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &layout, &buffer, &length)) return 0;
    SDL_FreeWAV(buffer);
    uint64_t frameBytes = static_cast<uint64_t>(SDL_AUDIO_BITSIZE(layout.format) / 8) * layout.channels;
    if (frameBytes == 0 || layout.freq <= 0) return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(length) * 1000 / frameBytes / layout.freq);
}

bool FileReadable(const char* path) {
    const int handle = FileOpen(path, 0);
    if (handle == 0) return false;
    FileClose(handle);
    return true;
}

// The music decoder a file's extension asks for; the others are told by their first bytes.
Mix_MusicType MusicTypeOf(const char* path) {
    struct Known {
        const char* extension;
        Mix_MusicType type;
    };
    constexpr Known kKnown[] = {{"mp3", MUS_MP3}, {"wav", MUS_WAV}, {"ogg", MUS_OGG}};
    const char* extension = PathExtension(path);
    for (const Known& k : kKnown) {
        if (extension && SDL_strcasecmp(extension, k.extension) == 0) return k.type;
    }
    return MUS_NONE;
}

uint32_t Now() { return static_cast<uint32_t>(GetMillis()); }

// Milliseconds from now until `when` on the wrapping 31-bit clock; negative once it has passed.
int32_t MillisUntil(uint32_t when) {
    uint32_t d = (when - Now()) & kMillisMask;
    return d < (kMillisMask / 2) ? static_cast<int32_t>(d) : -1;
}

bool ChunkVoicePlaying(const SoundEntry& e, int channel) {
    return Mix_Playing(channel) && Mix_GetChunk(channel) == e.chunk;
}

void ForgetStoppedVoices(SoundEntry& e) {
    int kept = 0;
    for (int i = 0; i < e.channelCount; ++i) {
        if (ChunkVoicePlaying(e, e.channels[i])) e.channels[kept++] = e.channels[i];
    }
    e.channelCount = kept;
}

int MixVolume(int volume) { return std::clamp(volume, 0, kMaxVolume) * MIX_MAX_VOLUME / kMaxVolume; }

bool IsPlaying(int handle, SoundEntry& e) {
    switch (e.kind) {
    case SoundKind::Chunk:
        ForgetStoppedVoices(e);
        return e.channelCount > 0;
    case SoundKind::Music:
        return audio.currentMusic == handle && Mix_PlayingMusic();
    case SoundKind::Silent:
        if (!e.silentPlaying) return false;
        if (e.silentLoop) return true;
        return MillisUntil(e.silentEnds) > 0;
    }
    return false;
}

// Waits until the sound ends, still handling window messages. With the virtual clock the wait
// only advances the clock by the sound's length.
void WaitUntilDone(int handle, SoundEntry& e) {
    if (VirtualClock()) {
        AdvanceVirtualClock(e.lengthMs);
        return;
    }
    if (e.kind == SoundKind::Silent) {
        WaitMillis(static_cast<int>(e.lengthMs));
        return;
    }
    while (IsPlaying(handle, e)) {
        if (ProcessMessages() != 0) return;
        SDL_Delay(kBlockingPollMs);
    }
}

void Release(SoundEntry& e, int handle) {
    if (e.kind == SoundKind::Chunk && e.chunk) {
        for (int i = 0; i < e.channelCount; ++i) {
            if (ChunkVoicePlaying(e, e.channels[i])) Mix_HaltChannel(e.channels[i]);
        }
        Mix_FreeChunk(e.chunk);
    }
    if (e.kind == SoundKind::Music && e.music) {
        if (audio.currentMusic == handle) {
            Mix_HaltMusic();
            audio.currentMusic = kNoHandle;
        }
        Mix_FreeMusic(e.music);
    }
    int generation = e.generation;
    e = SoundEntry();
    e.generation = (generation % kGenerationMask) + 1;
}

}  // namespace

// The audio device opens with the first sound loaded, not with the window: probing a device
// that is not there can take longer than everything else before the splash.
bool StartAudio() {
    if (audio.started) return true;
    audio.started = true;
    audio.mixerOpen = false;
    if (platformConfig.options.headless && !platformConfig.options.audioOut) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSamples) != 0) {
        std::fprintf(stderr, "hoshinagi: no audio device (%s); playing silently\n", SDL_GetError());
        return true;
    }
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(kMixChannels);
    audio.mixerOpen = true;
    AudioCaptureMixerOpened();
    return true;
}

void StopAudio() {
    for (size_t i = 0; i < audio.sounds.size(); ++i) {
        SoundEntry& e = audio.sounds[i];
        if (e.live) Release(e, (e.generation << kIndexBits) | static_cast<int>(i));
    }
    audio.sounds.clear();
    audio.freeSlots.clear();
    audio.currentMusic = kNoHandle;
    audio.oneShotFile = kNoHandle;
    if (audio.mixerOpen) {
        AudioCaptureMixerClosing();
        Mix_CloseAudio();
        Mix_Quit();
    }
    StopAudioCapture();
    audio.mixerOpen = false;
    audio.started = false;
    audio.pausedAt = kNotPaused;
}

void SetSoundLoadMode(int mode) { audio.loadMode = mode; }

void PauseAllSound() {
    if (audio.pausedAt != kNotPaused) return;
    audio.pausedAt = static_cast<int64_t>(Now());
    if (!audio.mixerOpen) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

// The silent twins end by the clock, so their ends move on by the time the hold lasted.
void ResumeAllSound() {
    if (audio.pausedAt == kNotPaused) return;
    const uint32_t held = (Now() - static_cast<uint32_t>(audio.pausedAt)) & kMillisMask;
    audio.pausedAt = kNotPaused;
    for (SoundEntry& e : audio.sounds) {
        if (e.live && e.silentPlaying && !e.silentLoop) e.silentEnds = (e.silentEnds + held) & kMillisMask;
    }
    if (!audio.mixerOpen) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

int LoadSound(const char* path, int voices, int /*flags*/) {
    StartAudio();
    if (!path) return kNoHandle;
    SoundEntry proto;
    proto.voices = std::clamp(voices, 1, kMaxVoices);
    if (!audio.mixerOpen) {
        if (!FileReadable(path)) return kNoHandle;
        proto.kind = SoundKind::Silent;
        proto.lengthMs = WaveLengthMs(path);
        return AddEntry(proto);
    }
    // Pictures and sounds come through the file layer, so that an archive can serve them; music
    // keeps its stream (and a file handle) open while it plays.
    SDL_RWops* stream = OpenGameFileStream(path);
    if (!stream) return kNoHandle;
    if (audio.loadMode == kSoundLoadStream) {
        proto.kind = SoundKind::Music;
        proto.music = Mix_LoadMUSType_RW(stream, MusicTypeOf(path), 1);
        if (!proto.music) return kNoHandle;
        double seconds = Mix_MusicDuration(proto.music);
        proto.lengthMs = seconds > 0 ? static_cast<uint32_t>(seconds * 1000.0) : 0;
    } else {
        proto.kind = SoundKind::Chunk;
        proto.chunk = Mix_LoadWAV_RW(stream, 1);
        if (!proto.chunk) return kNoHandle;
        proto.lengthMs = ChunkLengthMs(proto.chunk);
    }
    int handle = AddEntry(proto);
    if (handle == kNoHandle) {
        if (proto.chunk) Mix_FreeChunk(proto.chunk);
        if (proto.music) Mix_FreeMusic(proto.music);
    }
    return handle;
}

int PlaySound(int sound, int type, int /*fromTop*/) {
    SoundEntry* e = EntryFor(sound);
    if (!e) return -1;
    const bool loop = type == kPlayLoop;
    switch (e->kind) {
    case SoundKind::Chunk: {
        ForgetStoppedVoices(*e);
        if (e->channelCount >= e->voices) {
            // Every voice is busy: the oldest one starts again with the new play.
            Mix_HaltChannel(e->channels[0]);
            std::copy(e->channels + 1, e->channels + e->channelCount, e->channels);
            --e->channelCount;
        }
        Mix_VolumeChunk(e->chunk, MixVolume(e->volume));
        int channel = Mix_PlayChannel(-1, e->chunk, loop ? -1 : 0);
        if (channel < 0) return -1;
        e->channels[e->channelCount++] = channel;
        break;
    }
    case SoundKind::Music:
        Mix_VolumeMusic(MixVolume(e->volume));
        if (Mix_PlayMusic(e->music, loop ? -1 : 0) != 0) return -1;
        audio.currentMusic = sound;
        break;
    case SoundKind::Silent:
        e->silentPlaying = true;
        e->silentLoop = loop;
        e->silentEnds = (Now() + e->lengthMs) & kMillisMask;
        break;
    }
    if (type == kPlayToEnd) WaitUntilDone(sound, *e);
    return 0;
}

int PlaySoundFile(const char* path, int type) {
    if (audio.oneShotFile != kNoHandle) DeleteSound(audio.oneShotFile);
    int saved = audio.loadMode;
    audio.loadMode = kSoundLoadStream;
    audio.oneShotFile = LoadSound(path, 1, -1);
    audio.loadMode = saved;
    if (audio.oneShotFile == kNoHandle) return -1;
    return PlaySound(audio.oneShotFile, type, 1);
}

int StopSound(int sound) {
    SoundEntry* e = EntryFor(sound);
    if (!e) return -1;
    if (e->kind == SoundKind::Chunk) {
        for (int i = 0; i < e->channelCount; ++i) {
            if (ChunkVoicePlaying(*e, e->channels[i])) Mix_HaltChannel(e->channels[i]);
        }
        e->channelCount = 0;
    } else if (e->kind == SoundKind::Music) {
        if (audio.currentMusic == sound) {
            Mix_HaltMusic();
            audio.currentMusic = kNoHandle;
        }
    } else {
        e->silentPlaying = false;
    }
    return 0;
}

int DeleteSound(int sound) {
    SoundEntry* e = EntryFor(sound);
    if (!e) return -1;
    Release(*e, sound);
    audio.freeSlots.push_back(sound & kIndexMask);
    if (audio.oneShotFile == sound) audio.oneShotFile = kNoHandle;
    return 0;
}

int IsSoundPlaying(int sound) {
    SoundEntry* e = EntryFor(sound);
    if (!e) return -1;
    return IsPlaying(sound, *e) ? 1 : 0;
}

int SetSoundVolume(int volume, int sound) {
    SoundEntry* e = EntryFor(sound);
    if (!e) return -1;
    e->volume = std::clamp(volume, 0, kMaxVolume);
    if (e->kind == SoundKind::Chunk) Mix_VolumeChunk(e->chunk, MixVolume(e->volume));
    if (e->kind == SoundKind::Music && audio.currentMusic == sound) Mix_VolumeMusic(MixVolume(e->volume));
    return 0;
}

int LiveSoundCount() {
    return static_cast<int>(std::count_if(audio.sounds.begin(), audio.sounds.end(), [](const SoundEntry& e) { return e.live; }));
}
