#pragma once
// The privacy-policy page inside the game: a second after the dialog opens, a web view shows the
// policy address (a setting) over the sheet of the art, x 195, y 230, 890 x 480 on the stage.
// Closing disposes of the web view, or of the wait for it: a page closed within its first second
// never shows. While another dialog lies above this one, the page is hidden. Closing leads to the privacy
// notice. It writes nothing to the log.
#include "cls/prompts/DialogShell.h"
#include "runtime/web/WebView.h"

#include <memory>

namespace cls::prompts {

class PolicyPrompt : public Dialog<PolicyPrompt> {
  public:
    static constexpr rt::Rect kViewPort{195, 230, 890, 480};
    static constexpr double kDelaySeconds = 1;

    static constexpr DialogSetup kSetup{.className = "PolicyPrompt", .logsInit = false, .opensOther = true};
    using Dialog::Dialog; // PolicyPrompt(addPrivacyPrompt, removeParent)
    ~PolicyPrompt() override;
    static const utils::ArtTable<PolicyPrompt>& art();

    rt::WebView* webView() const { return webView_.get(); }

    rt::MovieClipPtr close_btn_;

  protected:
    void open() override;
    void onButton(std::string_view name, rt::Event& event) override;
    void closing() override;

  private:
    void showPage();
    void followTop();
    void disposeWebView();

    std::unique_ptr<rt::WebView> webView_;
};

} // namespace cls::prompts
