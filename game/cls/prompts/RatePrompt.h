#pragma once
// The rate dialog: this game's page in the store app, later, or never. "Never" only notes the
// answer (Repository::neverRateStatus, not kept across runs); the dialog stays until yes or no.
#include "cls/prompts/DialogShell.h"

#include <string>

namespace cls::prompts {

class RatePrompt : public Dialog<RatePrompt> {
  public:
    static constexpr DialogSetup kSetup{.className = "RatePrompt", .logsRemove = true};
    using Dialog::Dialog; // RatePrompt(removeParent)
    static const utils::ArtTable<RatePrompt>& art();

    // "market://details?id=" and this game's identifier; empty until the dialog starts.
    const std::string& link() const { return link_; }

    rt::MovieClipPtr yes_, no_, never_;

  protected:
    void open() override;
    void onButton(std::string_view name, rt::Event& event) override;
    void closing() override;

  private:
    std::string link_;
};

} // namespace cls::prompts
