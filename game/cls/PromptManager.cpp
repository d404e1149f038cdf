/*
 * Shows five dialogs as children of one container, each with a public field for the instance added
 * last. An add makes the dialog with a callback to its own removal, and place() stores and
 * attaches it. destroyField() detaches it and parks it in released_ until the next enter-frame
 * event.
 */
#include "cls/PromptManager.h"

#include "cls/prompts/ExitPrompt.h"
#include "cls/prompts/InterstitialPrompt.h"
#include "cls/prompts/MoreGamesPrompt.h"
#include "cls/prompts/PreloadingPrompt.h"
#include "cls/prompts/RatePrompt.h"
#include "cls/utils/Tracer.h"

namespace cls {

PromptManager::PromptManager() {
    setName("promptManager");
    addEventListener(rt::EventType::AddedToStage,
                     [](rt::Event&) { utils::Tracer::log("[TRACE]:", " Init ", "cls::PromptManager"); },
                     {.once = true});
    // By the time this drops the references, the callback that removed the dialog has returned.
    addEventListener(rt::EventType::EnterFrame, rt::ListenerKey(this, "release"),
                     [this](rt::Event&) { released_.clear(); });
}

void PromptManager::place(rt::ContainerPtr& field, const rt::ContainerPtr& obj) {
    // The field is set first, so code that runs during addChild already finds the dialog there.
    field = obj;
    addChild(obj);
}

void PromptManager::destroyField(rt::ContainerPtr& field) {
    // A second removal finds null and does nothing.
    if (!field) return;
    removeChild(*field);
    // Kept to the next frame: the dialog is usually the caller.
    released_.push_back(std::move(field));
    field = nullptr;
}

void PromptManager::addPreloadingPrompt() {
    place(_preloadingPrompt,
          prompts::makeDialog<prompts::PreloadingPrompt>([this] { removePreloadingPrompt(); }));
}
void PromptManager::addMoreGamesPrompt() {
    place(_moreGamesPrompt,
          prompts::makeDialog<prompts::MoreGamesPrompt>([this] { removeMoreGamesPrompt(); }));
}
void PromptManager::addExitPrompt() {
    place(_exitPrompt, prompts::makeDialog<prompts::ExitPrompt>([this] { removeExitPrompt(); }));
}
void PromptManager::addRatePrompt() {
    place(_ratePrompt, prompts::makeDialog<prompts::RatePrompt>([this] { removeRatePrompt(); }));
}
void PromptManager::addInterstitialPrompt() {
    place(_interstitialPrompt,
          prompts::makeDialog<prompts::InterstitialPrompt>([this] { destroyInterstitialPrompt(); }));
}

} // namespace cls
