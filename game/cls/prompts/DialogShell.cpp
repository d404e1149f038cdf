#include "cls/prompts/DialogShell.h"

#include "cls/utils/Tracer.h"

namespace cls::prompts {
namespace {

std::vector<Callback> argumentsOf(const DialogSetup& setup, const Callback& openOther,
                                  const Callback& remove) {
    if (setup.opensOther) return {openOther, remove};
    return {remove};
}

} // namespace

DialogShell::DialogShell(const DialogSetup& setup, Callback openOther, Callback removeParent)
    : Placeholder(std::string(setup.className), argumentsOf(setup, openOther, removeParent), setup.logsInit),
      logsRemove_(setup.logsRemove), openOther_(std::move(openOther)),
      removeParent_(std::move(removeParent)) {}

void DialogShell::start() {
    bindDialogArt();
    open();
}

void DialogShell::listenButtons(std::initializer_list<rt::DisplayObjectPtr> buttons) {
    for (const auto& b : buttons)
        if (b)
            listen(*b, rt::EventType::Click, [this](rt::Event& e) {
                if (auto* target = e.currentTargetAs<rt::DisplayObject>()) onButton(target->name(), e);
            });
}

void DialogShell::close() {
    if (closed_) return;
    closed_ = true;
    // The manager lets go of this dialog in the remove callback; stay alive to the end.
    auto keep = self();
    if (logsRemove_) utils::Tracer::log("[TRACE]:", " Remove  ", className());
    closing();
    // Taking it off stops what it owns and unwires it (Placeholder).
    if (removeParent_) removeParent_();
}

void DialogShell::openOther() const {
    if (openOther_) openOther_();
}

} // namespace cls::prompts
