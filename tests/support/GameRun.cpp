/*
 * Runs a program from a play script and collects what it prints, either to its end in one call or
 * as a child process followed line by line. The one-call way goes through a shell and reads an
 * output file afterwards; the child way reads a pipe into a buffer that outlives each read. Both
 * put the script in play.txt, so runs that overlap need separate work folders.
 */
#include "support/GameRun.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

GameOutput runGame(const std::filesystem::path& work, const std::string& script,
                   const std::filesystem::path& store) {
    return runScript(SHOP_GAME_EXE, work, script, "--store-dir '" + store.string() + "'");
}

GameOutput runScript(const std::filesystem::path& exe, const std::filesystem::path& work,
                     const std::string& script, const std::string& args) {
    auto scriptFile = work / "play.txt";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the program starts.
    std::ofstream(scriptFile) << script;
    auto out = work / "out.txt";
    std::string cmd = "'" + exe.string() + "' --script '" + scriptFile.string() + "' " + args + " > '" +
                      out.string() + "' 2>&1";
    GameOutput run;
    int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("[HEADLESS]:")) run.lines.push_back(line);
    return run;
}

GameProcess::GameProcess(const std::filesystem::path& work, const std::string& script,
                         const std::filesystem::path& store) {
    const std::string scriptFile = (work / "play.txt").string();
    std::ofstream(scriptFile) << script;
    const std::string exe = SHOP_GAME_EXE, storeDir = store.string();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execl(exe.c_str(), exe.c_str(), "--script", scriptFile.c_str(), "--store-dir", storeDir.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent's write end is closed by now; while it stayed open, reading would never reach the
    // end of the output.
    out_ = pipeFds[0];
}

GameProcess::~GameProcess() {
    if (out_ >= 0) ::close(out_);
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool GameProcess::readLine(std::string& line) {
    for (;;) {
        // A read can stop mid-line: after "a\nb" arrives, "a" is returned and "b" stays in
        // pending_ until its newline comes.
        if (auto end = pending_.find('\n'); end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            // A platform record is still handed to the caller, only not kept in the result.
            if (!line.starts_with("[HEADLESS]:")) output_.lines.push_back(line);
            return true;
        }
        char buffer[4096];
        ssize_t n = out_ < 0 ? 0 : ::read(out_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

bool GameProcess::waitForLine(std::string_view wanted) {
    for (std::string line; readLine(line);)
        if (line == wanted) return true;
    return false;
}

void GameProcess::signal(int sig) {
    if (pid_ > 0) ::kill(pid_, sig);
}

GameOutput GameProcess::finish() {
    // Emptying the pipe comes before the wait, since a child blocked on a full pipe would never
    // exit.
    for (std::string line; readLine(line);) {
    }
    if (pid_ > 0) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // The child is reaped, so the destructor and signal() must not use its number again.
        pid_ = -1;
        output_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return output_;
}

} // namespace testsupport
