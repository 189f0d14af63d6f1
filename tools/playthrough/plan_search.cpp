/*
 * Runs a route search from the live game in a forked child and brings back only the plan, over a
 * pipe. PlanFromHere opens the pipe and forks. The child searches, replays the route from the
 * saved start to log each frame's keys and position, writes a header and the frames, then exits.
 * The parent reads and checks them, reaps the child and unpacks the frames into the Plan, so the
 * search's moves of player and lifts stay in the child's copy of the process.
 */
#include "plan_search.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/core_state.h"
#include "field/field_state.h"
#include "pipe_io.h"

namespace {

// Leaving the map in the search finds no neighbour to load (as in the route finder).
constexpr const char* kNowhere = "/nonexistent/playthrough-search";
constexpr int kTimelineFrames = 36000;
constexpr int kMaxPlanFrames = 1 << 20;
// A player goes a long way round rather than over spikes.
constexpr double kDamageWeight = 200.0;

// In the child: search, then play the route once more from the start to say where the player
// will be after each frame.
[[noreturn]] void SearchInChild(const SearchTarget& target, int maxStates, bool avoidEnemies, int fd) {
    baseDirectory.Assign(kNowhere);
    // The search moves the player and may spend life; both are put back before the replay so it
    // starts where the search did.
    const PlayerState start = player;
    const int life = progress.lifePoints;
    LiftTimeline timeline;
    timeline.Record(kTimelineFrames);
    SearchOptions options;
    options.maxStates = maxStates;
    options.damageWeight = kDamageWeight;
    for (const Enemy& e : enemies) {
        if (avoidEnemies && e.hitPoints > 0) options.hazards.push_back(e);
    }
    const std::vector<TargetResult> results = SearchRoutesFromHere({target}, timeline, options);
    const TargetResult& r = results[0];
    player = start;
    progress.lifePoints = life;
    // Frame 0 of the timeline is the lifts as they stood when recorded, so the replay meets the
    // same lifts the search did.
    timeline.Restore(0);
    std::vector<int> frames;
    for (const RouteStep& s : r.steps) {
        for (int i = 0; i < s.frames; ++i) {
            StepPlayer(s.keys);
            frames.push_back(s.keys);
            frames.push_back(player.x);
            frames.push_back(player.y);
        }
    }
    // Reached flag, then frame count; e.g. steps of 10 and 5 frames give a count of 15, followed
    // by 45 ints in keys, x, y order.
    const int header[2] = {r.reached ? 1 : 0, static_cast<int>(frames.size() / 3)};
    bool ok = WriteAll(fd, header, sizeof header);
    ok = ok && WriteAll(fd, frames.data(), frames.size() * sizeof(int));
    _exit(ok ? 0 : 1);
}

}  // namespace

bool PlanFromHere(const SearchTarget& target, int maxStates, bool avoidEnemies, Plan& plan, std::string& error) {
    plan = Plan{};
    int fds[2];
    if (pipe(fds) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        SearchInChild(target, maxStates, avoidEnemies, fds[1]);
    }
    // With its own write end closed, the parent's read sees end of file if the child dies, rather
    // than blocking.
    close(fds[1]);
    int header[2] = {0, 0};
    // The count is bounded before it sizes the vector, so a bad header can't ask for more than
    // kMaxPlanFrames triples.
    bool ok = ReadAll(fds[0], header, sizeof header) && header[1] >= 0 && header[1] <= kMaxPlanFrames;
    std::vector<int> frames(ok ? static_cast<size_t>(header[1]) * 3 : 0);
    ok = ok && ReadAll(fds[0], frames.data(), frames.size() * sizeof(int));
    close(fds[0]);
    int status = 0;
    // Reaped even after a failed read; a child that exits nonzero fails the plan even if its data
    // arrived.
    waitpid(child, &status, 0);
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the search's child process failed";
        return false;
    }
    plan.reached = header[0] == 1;
    for (size_t i = 0; i < frames.size(); i += 3) {
        plan.keys.push_back(frames[i]);
        plan.xs.push_back(frames[i + 1]);
        plan.ys.push_back(frames[i + 2]);
    }
    return true;
}
