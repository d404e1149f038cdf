/*
 * Forks, runs the work in the child and carries its string back through a pipe; the child's exit
 * status tells a whole result from a broken one.
 */
#include "scenes/Isolated.h"

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

std::optional<std::string> isolated(const std::function<std::string()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    // Text still buffered here would be copied into the child and printed twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(fds[0]);
        std::string out = work();
        for (std::size_t done = 0; done < out.size();) {
            ssize_t n = write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) _exit(1);
            done += std::size_t(n);
        }
        std::fflush(nullptr);
        _exit(0);
    }
    // While the parent held a write end, its read loop would never see end of file.
    close(fds[1]);
    std::string out;
    char buf[4096];
    // Read before waiting: a child with more output than the pipe holds blocks until someone
    // drains it.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, std::size_t(n));
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

} // namespace bench
