#pragma once
// Runs a piece of work in a child process and hands back the text it returned. Each scene gets a
// fresh process this way, so nothing it leaves behind (SDL's state, the game's statics) reaches
// the next one, and a plain loop is as alone as a plain program.
#include <functional>
#include <optional>
#include <string>

namespace bench {

// nullopt when the child could not be started or did not end normally.
std::optional<std::string> isolated(const std::function<std::string()>& work);

} // namespace bench
