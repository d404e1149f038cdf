#pragma once
// What the random-event exerciser (the play script's `monkey`) is told of the game: the screens
// and dialogs the screen manager shows, the title as the screen every state must lead back to,
// and the buttons that lead back (a level's home, the hub's back, the dialogs' close and no).
#include "cls/ScreenManager.h"
#include "runtime/testing/Monkey.h"

#include <memory>

rt::MonkeyGuide exerciserGuide(std::shared_ptr<cls::ScreenManager> screens);
