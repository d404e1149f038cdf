#pragma once
// The exit dialog: quit, play on, or open the store page of one of four other games (the digit of
// thumb1-thumb4 is the game). Repository::exitPromptStatus is true while it is open, so the Back key
// never opens a second one. Quitting writes the Remove line before the application is asked to exit.
#include "cls/prompts/DialogShell.h"

#include <array>

namespace cls::prompts {

class ExitPrompt : public Dialog<ExitPrompt> {
  public:
    static constexpr DialogSetup kSetup{.className = "ExitPrompt", .logsRemove = true};
    using Dialog::Dialog; // ExitPrompt(removeParent)
    static const utils::ArtTable<ExitPrompt>& art();

    rt::MovieClipPtr no_, yes_;
    std::array<rt::MovieClipPtr, 4> thumbs_{};

  protected:
    void open() override;
    void onButton(std::string_view name, rt::Event& event) override;
    void closing() override;
};

} // namespace cls::prompts
