#pragma once
// The start-up check of the asset library: before the first screen, every library file must have
// loaded, every child must name a symbol that exists, and every symbol and piece the screens' art
// tables need (ScreenManager::art) must be there. A broken library would otherwise leave a screen
// without its buttons, a dead end for a child; the game says what is wrong and does not start.
#include "runtime/assets/Library.h"

#include <string>
#include <vector>

namespace cls::utils {

class LibraryCheck {
  public:
    LibraryCheck() = delete;

    // One line per problem, each naming the file and the name: the library's own load errors
    // (as they were logged), children naming a missing symbol, screens' symbols or pieces missing.
    static std::vector<std::string> problems(rt::Library& library,
                                             const std::vector<std::string>& loadErrors);
    // The game's library: logs each problem as "[LIBRARY]: ..." and then one closing line; false
    // when there was any.
    static bool run();
};

} // namespace cls::utils
