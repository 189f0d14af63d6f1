/*
 * Turns each score in the music directory into an MP3 and writes the sound effects beside them.
 * GenerateSounds creates the sound directory and writes the effects first. MakeMusic then lists
 * the scores in sorted order and hands them to a fixed number of worker threads. The threads claim
 * files through a shared atomic counter, and each track writes only to its own error slot. Errors
 * are printed in file order once every thread has joined.
 */
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../assetgen.h"
#include "common/files.h"
#include "effects.h"
#include "mp3.h"
#include "score.h"
#include "synth.h"

namespace {

constexpr const char* kMusicDir = HOSHINAGI_SOURCE_DIR "/content/music";
constexpr const char* kScoreExtension = ".txt";
constexpr unsigned kWorkers = 2;   // the build machine is small and shared

std::vector<std::filesystem::path> ScoreFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // Only entries directly in the directory with the score extension are taken; if the directory
    // cannot be read, ec is set and the loop simply yields nothing.
    for (const auto& entry : std::filesystem::directory_iterator(kMusicDir, ec)) {
        if (entry.path().extension() == kScoreExtension) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// BGM_<name>.mp3 from content/music/<name>.txt.
bool MakeTrack(const std::filesystem::path& source, const std::string& soundDir, std::string& error) {
    sounds::Score score;
    if (!sounds::LoadScore(source.string(), score, error)) return false;
    sounds::Stereo pcm = sounds::RenderScore(score);
    std::string out = soundDir + "/BGM_" + source.stem().string() + ".mp3";
    return sounds::WriteMp3(out, pcm, error);
}

int MakeMusic(const std::string& soundDir) {
    std::vector<std::filesystem::path> files = ScoreFiles();
    if (files.empty()) {
        std::fprintf(stderr, "assetgen: no tunes in %s\n", kMusicDir);
        return 1;
    }
    std::vector<std::string> errors(files.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // Each next++ gives an index to exactly one thread. With 3 files and 2 workers, 0 and 1 go
        // first, whichever finishes first takes 2, and each then draws an index past the end and
        // stops.
        for (size_t i = next++; i < files.size(); i = next++) MakeTrack(files[i], soundDir, errors[i]);
    };
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < kWorkers; ++w) workers.emplace_back(work);
    for (std::thread& t : workers) t.join();
    int failures = 0;
    // A track counts as failed when its error slot holds text.
    for (const std::string& e : errors) {
        if (e.empty()) continue;
        std::fprintf(stderr, "assetgen: %s\n", e.c_str());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int GenerateSounds(const std::string& outDir) {
    std::string soundDir = outDir + "/sound";
    if (!MakeDirectories(soundDir)) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", soundDir.c_str());
        return 1;
    }
    // If the effects fail, no music is made.
    if (sounds::WriteEffects(soundDir) != 0) return 1;
    return MakeMusic(soundDir);
}
