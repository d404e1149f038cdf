#pragma once
// The program's root container. Once on the stage it builds the application shell as its own
// children, in this order, each complete before the next (every one starts inside its own add):
//   AppInfo (which creates the log overlay Tracer through addTracerMonitor), ANEManager,
//   ScreenManager, Cookie, Internet; then the ad-network wrapper, the splash screen, the activate and
//   deactivate handlers on the stage, and the per-frame raise of the overlay.
// From bottom to top it then holds AppInfo, Tracer, ANEManager, ScreenManager, Cookie, Internet; the
// raise moves the overlay to the top on the first frame.
//
// In the background (deactivate) the screen may sleep and, with sound on, the master volume goes to
// 0; back in the foreground it stays awake and, with sound on, the volume goes to 0.5. Both lines go
// straight to the debug output, not to the overlay.
#include "cls/ANEManager.h"
#include "cls/ScreenManager.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Cookie.h"
#include "cls/utils/CrossPromo.h"
#include "cls/utils/Internet.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/XMLInfo.h"
#include "runtime/display/Container.h"

#include <memory>
#include <string>

class Main : public rt::Container {
  public:
    // Gates of the sections of AppInfo's information dump.
    inline static bool INFO_XML_Status = true;
    inline static bool INFO_Capabilities_Status = true;
    inline static bool INFO_Stage_Status = true;
    // The maker's web site, probed by the more-games panel (a setting).
    static const std::string& MoreGamesURL();
    // The main remote-configuration document (a setting).
    static const std::string& MainXML();

    Main();
    ~Main() override;

    // Creates the overlay as the topmost child; AppInfo's first callback.
    void addTracerMonitor();
    // Takes the overlay off and forgets it; the overlay's close tool.
    void removeTraceMonitor();
    // Starts the remote configuration as the topmost child (MC is only kept). The start-up does not
    // call it, so the online services stay idle.
    void addXMLInfo(rt::DisplayObjectPtr MC);
    // The remote configuration's first callback: the cross-promotion wrapper as the topmost child.
    void addCrossPromotion();

    std::shared_ptr<cls::utils::AppInfo> appInfo() const { return appInfo_; }
    std::shared_ptr<cls::utils::Tracer> tracer() const { return tracer_; }
    std::shared_ptr<cls::ANEManager> aneManager() const { return aneManager_; }
    std::shared_ptr<cls::ScreenManager> screenManager() const { return screenManager_; }
    std::shared_ptr<cls::utils::Cookie> cookie() const { return cookie_; }
    std::shared_ptr<cls::utils::Internet> internet() const { return internet_; }
    std::shared_ptr<cls::utils::XMLInfo> xmlInfo() const { return xmlInfo_; }
    std::shared_ptr<cls::utils::CrossPromo> crossPromo() const { return crossPromo_; }

  private:
    void start();
    void addActivationHandlers();
    void listenActivate(bool on);
    void listenDeactivate(bool on);
    void onActivate();
    void onDeactivate();
    void raiseOverlay();

    std::shared_ptr<cls::utils::AppInfo> appInfo_;
    std::shared_ptr<cls::utils::Tracer> tracer_;
    std::shared_ptr<cls::ANEManager> aneManager_;
    std::shared_ptr<cls::ScreenManager> screenManager_;
    std::shared_ptr<cls::utils::Cookie> cookie_;
    std::shared_ptr<cls::utils::Internet> internet_;
    std::shared_ptr<cls::utils::XMLInfo> xmlInfo_;
    std::shared_ptr<cls::utils::CrossPromo> crossPromo_;
    // The overlay's index and the child count at its last raise.
    int overlayIndex_ = 0;
    int childCount_ = 0;
};
