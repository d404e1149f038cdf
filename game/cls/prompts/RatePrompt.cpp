/*
 * Offers the store page and holds Repository::ratePromptStatus true from open() until closing().
 * open() also joins the market prefix and the game's identifier into the link that a yes logs and
 * opens.
 */
#include "cls/prompts/RatePrompt.h"

#include "cls/data/Repository.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/Use.h"

namespace cls::prompts {

using data::Repository;

const utils::ArtTable<RatePrompt>& RatePrompt::art() {
    static const utils::ArtTable<RatePrompt> table{
        {&RatePrompt::yes_, "yes"},
        {&RatePrompt::no_, "no"},
        {&RatePrompt::never_, "never"},
    };
    return table;
}

void RatePrompt::open() {
    Repository::ratePromptStatus = true;
    listenButtons({no_, yes_, never_});
    link_ = Repository::_market + utils::AppInfo::GameID;
}

void RatePrompt::onButton(std::string_view name, rt::Event&) {
    if (name == "yes") {
        utils::Tracer::log("[RATE]:", " Rating app on link --> ", link_);
        close();
        utils::Use::gotoLink(link_);
    } else if (name == "no") {
        close();
    } else if (name == "never") {
        // There is no close() here, unlike in the other two branches, so a second tap logs again
        // and sets the same flag again.
        utils::Tracer::log("[RATE]:", " Never selected!");
        Repository::neverRateStatus = true;
    }
}

void RatePrompt::closing() { Repository::ratePromptStatus = false; }

} // namespace cls::prompts
