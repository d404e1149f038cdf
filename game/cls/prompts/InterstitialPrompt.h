#pragma once
// The house interstitial: one picture of another game from the maker's pop-up data script, shown
// for at most 10 s. No screen of the game opens it.
//
// It hides while offline, when the reply says "false" and when the reply advertises this very
// game; it closes by its close button, by its waiting animation or when the 10 s run out,
// whichever comes first, and once closed nothing still on its way (the probe, the reply, the
// picture, the 10 s) acts on it. The picture's link opens only when it is an http, https or
// market address.
#include "cls/prompts/DialogShell.h"
#include "cls/prompts/MakerFeed.h"
#include "cls/prompts/MakerReply.h"
#include "runtime/net/Loader.h"

#include <memory>

namespace cls::prompts {

class InterstitialPrompt : public Dialog<InterstitialPrompt> {
  public:
    static constexpr double kShowSeconds = 10;

    static constexpr DialogSetup kSetup{.className = "InterstitialPrompt", .logsRemove = true};
    using Dialog::Dialog; // InterstitialPrompt(destroyParent)
    static const utils::ArtTable<InterstitialPrompt>& art();

    const PopupReply& reply() const { return reply_; }
    const std::string& ownGameKey() const { return ownGameKey_; }
    const rt::LoaderPtr& picture() const { return loader_; }

    rt::MovieClipPtr close_, loading_, image_mc_;

  protected:
    void open() override;
    void onButton(std::string_view name, rt::Event& event) override;
    void closing() override;

  private:
    void onStatus(bool available);
    void onReply(const std::string& text);
    void onPicture();

    PopupReply reply_;
    std::string link_;
    std::string ownGameKey_;
    rt::LoaderPtr loader_;
    std::unique_ptr<MakerFeed> feed_;
};

} // namespace cls::prompts
