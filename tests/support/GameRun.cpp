#include "support/GameRun.h"

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace testsupport {

GameOutput runGame(const std::filesystem::path& work, const std::string& script,
                   const std::filesystem::path& store) {
    return runScript(SHOP_GAME_EXE, work, script, "--store-dir '" + store.string() + "'");
}

GameOutput runScript(const std::filesystem::path& exe, const std::filesystem::path& work,
                     const std::string& script, const std::string& args) {
    auto scriptFile = work / "play.txt";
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

} // namespace testsupport
