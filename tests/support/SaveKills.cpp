/*
 * Forks a child that saves in a loop, kills it with SIGKILL after a varying delay and then
 * compares the file with the two whole texts. The child writes one byte to a pipe after each
 * finished save, which is how the parent counts them.
 */
#include "support/SaveKills.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace testing_support {

namespace {

// One run: the child, the wait for its first saves, the kill. False (with a failure) when it went wrong.
bool KillOnce(int run, const std::function<void(unsigned)>& saveOnce) {
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe for the saving child";
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "no saving child";
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (child == 0) {
        ::close(fds[0]);
        for (unsigned n = 0;; ++n) {
            saveOnce(n);
            const char done = 1;
            if (::write(fds[1], &done, 1) != 1) ::_exit(0);
        }
    }
    ::close(fds[1]);
    bool answered = true;
    // Run 4 waits for one finished save, run 5 for two, run 6 for none; each wait gives up after
    // 20 seconds.
    for (int wanted = run % 3; wanted > 0 && answered; --wanted) {
        pollfd p{fds[0], POLLIN, 0};
        char c;
        answered = ::poll(&p, 1, 20000) == 1 && ::read(fds[0], &c, 1) == 1;
    }
    // Run 1 spins 2003 times, run 100 spins 300 (200300 modulo 200000). Being volatile, the
    // counter keeps the loop from being optimised away.
    volatile unsigned spin = 0;
    for (unsigned k = 0; answered && k < static_cast<unsigned>(run) * 2003u % 200000u; ++k) spin = spin + 1;
    ::kill(child, SIGKILL);
    // Reaping the child first means it can no longer write when the caller reads the file.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    if (!answered) ADD_FAILURE() << "run " << run << ": the saving child stopped answering";
    return answered;
}

}  // namespace

void KillDuringSaves(int runs, const std::string& path, const std::string& textA, const std::string& textB,
                     const std::function<void(unsigned)>& saveOnce) {
    for (int run = 0; run < runs; ++run) {
        if (!KillOnce(run, saveOnce)) return;
        std::ifstream in(path, std::ios::binary);
        const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A missing file reads as empty. Run 0 waits for no save, so the file must already hold
        // one of the texts beforehand.
        if (now != textA && now != textB) {
            ADD_FAILURE() << "run " << run << ": a torn file of " << now.size() << " bytes";
            return;
        }
    }
}

}  // namespace testing_support
