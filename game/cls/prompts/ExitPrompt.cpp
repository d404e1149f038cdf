/*
 * Wires the six buttons of the exit dialog and tells them apart by instance name. Both no and yes
 * go through close(), which clears the shared flag by way of closing(); a thumb leaves dialog and
 * flag as they are.
 */
#include "cls/prompts/ExitPrompt.h"

#include "cls/data/Repository.h"
#include "cls/data/Settings.h"
#include "runtime/app/Links.h"
#include "runtime/app/System.h"

namespace cls::prompts {

const utils::ArtTable<ExitPrompt>& ExitPrompt::art() {
    static const utils::ArtTable<ExitPrompt> table{
        {&ExitPrompt::no_, "no"},
        {&ExitPrompt::yes_, "yes"},
        {&ExitPrompt::thumbs_, "thumb#", 1},
    };
    return table;
}

void ExitPrompt::open() {
    data::Repository::exitPromptStatus = true;
    listenButtons({no_, yes_, thumbs_[0], thumbs_[1], thumbs_[2], thumbs_[3]});
}

void ExitPrompt::onButton(std::string_view name, rt::Event&) {
    if (name == "no") {
        close();
    } else if (name == "yes") {
        close();
        rt::System::requestExit();
    } else if (name.starts_with("thumb") && name.size() == 6) {
        const auto& settings = data::Settings::current();
        // "thumb3" gives '3' - '1' = 2, the third identifier; "thumb0" would give -1, which wraps
        // to a huge unsigned value and fails the size check.
        auto n = static_cast<std::size_t>(name.back() - '1');
        if (n >= settings.exitGameStoreIds.size()) return;
        // The dialog stays open; a page that cannot be opened changes nothing here.
        (void)rt::Links::open(settings.storePageBase + settings.exitGameStoreIds[n], "_blank");
    }
}

void ExitPrompt::closing() { data::Repository::exitPromptStatus = false; }

} // namespace cls::prompts
