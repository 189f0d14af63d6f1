/*
 * Looks ahead by forking the running game once per plan: each copy plays on with its plan's keys
 * and writes one Outlook back through its own pipe, while the parent reads every report and reaps
 * every child. In a copy, Foresee returns true and the game loop carries on, asking ForesightKeys
 * each frame; that call ends the copy through Report. The file-level copy is set only inside a
 * copy.
 */
#include "foresight.h"

#include <sys/wait.h>
#include <unistd.h>

#include "core/core_state.h"
#include "field/field_state.h"
#include "pipe_io.h"
#include "platform/platform.h"
#include "screens/screen_state.h"
#include "world/world_state.h"

namespace {

// The copy's own state: which plan it plays, since when, and what it saw so far.
struct Copy {
    bool active = false;
    int plan = 0;
    int64_t start = 0;
    int horizon = 0;
    int fd = -1;
    // Life points at the previous frame, so each drop is counted even if healed later.
    int lastLife = 0;
    PlanKeysFn keys = nullptr;
    Outlook outlook;
};
Copy copy;

// Uses _exit so the copy skips exit handlers and stream flushing; status 1 marks a short write,
// which Foresee treats as failure.
[[noreturn]] void Report() {
    copy.outlook.gameOver = gameOver ? 1 : 0;
    copy.outlook.bossHitPoints = BossHitPoints();
    copy.outlook.x = player.x;
    copy.outlook.y = player.y;
    const bool ok = WriteAll(copy.fd, &copy.outlook, sizeof copy.outlook);
    _exit(ok ? 0 : 1);
}

}  // namespace

int BossHitPoints() {
    int sum = 0;
    for (const Enemy& e : enemies) {
        if (e.hitPoints > 0 && e.bossFlag >= 0) sum += e.hitPoints;
    }
    return sum;
}

bool Foresee(int64_t frame, int plans, int horizon, PlanKeysFn keys, std::vector<Outlook>& outlooks) {
    outlooks.assign(static_cast<size_t>(plans), Outlook{});
    std::vector<int> fds;
    std::vector<pid_t> children;
    bool ok = true;
    for (int plan = 0; plan < plans && ok; ++plan) {
        int ends[2];
        if (pipe(ends) != 0) {
            ok = false;
            break;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            for (int fd : fds) close(fd);
            // Nobody looks at a copy's pictures; drawing is most of a frame's cost.
            SetDrawingSkipped(1);
            copy = Copy{true, plan, frame, horizon, ends[1], progress.lifePoints, keys, Outlook{}};
            return true;
        }
        // With its write end closed here, a copy that dies without writing gives end-of-file, so
        // ReadAll fails instead of blocking.
        close(ends[1]);
        if (child < 0) {
            close(ends[0]);
            ok = false;
            break;
        }
        fds.push_back(ends[0]);
        children.push_back(child);
    }
    // Reads follow plan order; plans never started keep a default Outlook, and ok is already false
    // then.
    for (size_t i = 0; i < fds.size(); ++i) {
        ok = ReadAll(fds[i], &outlooks[i], sizeof(Outlook)) && ok;
        close(fds[i]);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

bool InForesight() { return copy.active; }

bool ForesightKeys(int64_t frame, int& keys) {
    if (!copy.active) return false;
    // Drops add up frame by frame: life 10, 7, 9, 6 gives lifeLost 6.
    if (progress.lifePoints < copy.lastLife) copy.outlook.lifeLost += copy.lastLife - progress.lifePoints;
    copy.lastLife = progress.lifePoints;
    const int64_t step = frame - copy.start;
    // Step 0 is the deciding frame; with horizon 8, steps 0 to 7 get keys and step 8 reports.
    if (gameOver || scene != kSceneField || step >= copy.horizon) Report();
    keys = copy.keys(copy.plan, static_cast<int>(step));
    return true;
}
