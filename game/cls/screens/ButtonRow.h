#pragma once
// The button row of the hub and of every level, written once: what a tap on a row button does is
// looked up by its instance name. Shared by both: moregames_btn and logo_btn open the more-games
// dialog, sound_btn switches the sound, rate_btn opens the rate dialog; each screen adds its own
// (the level's home_btn and nextlvl_btn, the hub's back_btn, game1 and game2).
//
// The row belongs to its screen (a member) and its listeners go into the screen's bag, so they
// are gone when the screen leaves. A tap while the screen's guard answers true does nothing.
#include "cls/Callback.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/events/Connection.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cls::screens {

class ButtonRow {
  public:
    using Action = std::function<void(rt::Event&)>;

    ButtonRow(Callback addMoreGamesPrompt, Callback addRatePrompt);

    // What a tap on the screen's own button (by instance name) does.
    void add(std::string name, Action action);
    // Wires a click on each button (missing ones skipped) into the bag; while ignored() answers
    // true a tap does nothing.
    void listen(rt::ConnectionBag& bag, const std::vector<rt::DisplayObjectPtr>& buttons,
                std::function<bool()> ignored);

  private:
    void onClick(rt::Event& event) const;

    std::map<std::string, Action, std::less<>> actions_;
    std::function<bool()> ignored_;
};

} // namespace cls::screens
