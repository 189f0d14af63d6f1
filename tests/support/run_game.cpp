/*
 * Runs the game binary through the shell with popen, passing each argument single-quoted so the
 * shell hands it over unchanged. It gathers everything the game prints and turns the wait status
 * into an exit code.
 */
#include "run_game.h"

#include <sys/wait.h>

#include <cstdio>

namespace {

// An embedded quote ends the quoted run, adds an escaped quote and starts a new run, so it's
// becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += "'\\''"; else q += c;
    }
    return q + "'";
}

}  // namespace

GameRun RunGameProcess(const std::vector<std::string>& args) {
    std::string command = Quote(HOSHINAGI_BINARY);
    for (const std::string& a : args) command += " " + Quote(a);
    // The shell sends stderr into the same pipe, so output keeps both streams in the order they
    // were written.
    command += " 2>&1";
    GameRun run;
    FILE* p = popen(command.c_str(), "r");
    // When popen fails, the run keeps exitCode -1 and empty output.
    if (!p) return run;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
    int status = pclose(p);
    // A game killed by a signal has no exit status, so it reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
