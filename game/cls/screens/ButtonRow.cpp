/*
 * Maps button instance names to actions and runs the matching one on a click. The constructor
 * registers the shared buttons, a screen puts its own beside them with add(), and listen() hooks
 * one common handler to the buttons. The name is looked up at the time of the tap, so add() may
 * come before or after listen().
 */
#include "cls/screens/ButtonRow.h"

#include "cls/sound/MusicSound.h"

namespace cls::screens {

ButtonRow::ButtonRow(Callback addMoreGamesPrompt, Callback addRatePrompt) {
    Action moreGames = [open = std::move(addMoreGamesPrompt)](rt::Event&) {
        if (open) open();
    };
    add("moregames_btn", moreGames);
    add("logo_btn", moreGames);
    add("sound_btn", [](rt::Event& e) { sound::MusicSound::changeSoundState(e); });
    add("rate_btn", [open = std::move(addRatePrompt)](rt::Event&) {
        if (open) open();
    });
}

// A name added twice keeps the later action, so a screen can replace a shared one.
void ButtonRow::add(std::string name, Action action) { actions_[std::move(name)] = std::move(action); }

void ButtonRow::listen(rt::ConnectionBag& bag, const std::vector<rt::DisplayObjectPtr>& buttons,
                       std::function<bool()> ignored) {
    ignored_ = std::move(ignored);
    for (const auto& b : buttons)
        if (b) bag += b->addEventListener(rt::EventType::Click, [this](rt::Event& e) { onClick(e); });
}

void ButtonRow::onClick(rt::Event& event) const {
    if (ignored_ && ignored_()) return;
    auto* b = event.currentTargetAs<rt::DisplayObject>();
    if (!b) return;
    auto it = actions_.find(b->name());
    if (it == actions_.end()) return;
    // A copy: the action may leave the screen, and the row with it.
    Action action = it->second;
    action(event);
}

} // namespace cls::screens
