#pragma once
// The maker's more-games panel: eight picture slots filled from the maker's more-games data script
// once the maker's site answers, each opening its game's link.
//
// Every reachable report of the probe fetches the reply again, and each reply refills the slots:
// a slot's old picture goes before the new one is asked for, so pictures never pile up. Links and
// pictures from the reply are checked: a link opens only when it is an http, https or market
// address, and pictures keep to the runtime's byte and pixel caps. Once the panel has closed,
// nothing still on its way changes anything.
#include "cls/prompts/DialogShell.h"
#include "cls/prompts/MakerFeed.h"
#include "cls/prompts/MakerReply.h"
#include "runtime/net/Loader.h"

#include <array>
#include <memory>

namespace cls::prompts {

class MoreGamesPrompt : public Dialog<MoreGamesPrompt> {
  public:
    static constexpr int gamesNumber = MoreGamesReply::kGames;

    // Its own start line goes to the debug output, and it writes nothing as it closes.
    static constexpr DialogSetup kSetup{.className = "MoreGamesPrompt", .logsInit = false};
    using Dialog::Dialog; // MoreGamesPrompt(removeParent)
    static const utils::ArtTable<MoreGamesPrompt>& art();

    bool status() const { return status_; }
    const std::array<std::string, gamesNumber>& links() const { return links_; }
    const std::array<std::string, gamesNumber>& pictures() const { return pictures_; }
    // The picture of slot n (1-8), or null before a reply has filled it.
    const rt::LoaderPtr& picture(int n) const { return loaders_.at(static_cast<std::size_t>(n - 1)); }

    rt::MovieClipPtr closeBtn_;
    std::array<rt::MovieClipPtr, gamesNumber> slots_{};

  protected:
    void open() override;
    void onButton(std::string_view name, rt::Event& event) override;
    void closing() override;

  private:
    void onReply(const std::string& text);
    void fillSlot(std::size_t i);

    bool status_ = false;
    std::array<std::string, gamesNumber> pictures_{};
    std::array<std::string, gamesNumber> links_{};
    std::array<rt::LoaderPtr, gamesNumber> loaders_{};
    std::unique_ptr<MakerFeed> feed_;
};

} // namespace cls::prompts
