#pragma once
// The game executable run headless by a play script, as a tester would start it.
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace testsupport {

struct GameOutput {
    int exitCode = -1;
    std::vector<std::string> lines; // without the headless platform's records
};

// Writes the script into `work`, runs the game on the store folder `store` and reads back what it
// printed (its output is kept in `work` too).
GameOutput runGame(const std::filesystem::path& work, const std::string& script,
                   const std::filesystem::path& store);

// Any of the project's programs that take --script, run the same way; `args` go after the script
// (quoted by the caller).
GameOutput runScript(const std::filesystem::path& exe, const std::filesystem::path& work,
                     const std::string& script, const std::string& args = {});

// The game run by a script as a child process whose output is read as it comes, so a test can act
// on what the game has said (send it a signal after a line). Reads block: a game that never says
// the line or never ends is caught by the test's own time-out.
class GameProcess {
  public:
    GameProcess(const std::filesystem::path& work, const std::string& script,
                const std::filesystem::path& store);
    ~GameProcess(); // a child still running is killed and reaped
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Reads output until a line equal to `line`; false when the output ends first.
    bool waitForLine(std::string_view line);
    void signal(int sig);
    // Reads the rest of the output and waits for the exit. exitCode is -1 when a signal ended it.
    GameOutput finish();

  private:
    bool readLine(std::string& line);

    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
    GameOutput output_;
};

} // namespace testsupport
