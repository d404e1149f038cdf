#pragma once
// The game keeps its state in statics, as its services are static classes. reset() puts every one
// of them back to its value at program start, as a fresh launch has it: for another run in the same
// process, as the tests make. Each static class that gains state adds its reset here. The runtime's
// state is not here: a new run gets a fresh rt::Runtime.
namespace cls {

class GameStatics {
  public:
    GameStatics() = delete;

    static void reset();
};

} // namespace cls
