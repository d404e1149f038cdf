#pragma once
// The folder that holds the running program, as the system reports it (a link to the program
// resolved, so a program started through a link in bin/ gets its own folder). An installed game
// keeps its files there. Callable before any runtime exists.
#include <filesystem>

namespace rt {

// Empty when the system cannot say.
std::filesystem::path programFolder();

} // namespace rt
