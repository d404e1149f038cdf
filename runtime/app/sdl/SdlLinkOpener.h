#pragma once
// Opens checked addresses with SDL_OpenURL. On a phone a market link goes to the store app as it
// is; everywhere else (no store app) the store's web details page opens in the browser instead.
//
// On Linux SDL runs "xdg-open" with the address as its single argument (fork and exec, no shell).
// SDL reports success as soon as the launcher is started, so a missing xdg-open is looked for on
// PATH first and reported as a PlatformError.
#include "runtime/app/Links.h"

namespace rt {

class SdlLinkOpener final : public LinkOpener {
  public:
    std::optional<LinkError> openLink(const LinkRequest& request) override;
};

} // namespace rt
