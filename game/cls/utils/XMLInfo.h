#pragma once
// The remote configuration: the main document (one entry per title) and the data document that
// this title's entry points to. Only Main::addXMLInfo starts it, and nothing in the game calls
// that, so in a default run its fields keep their defaults and nothing is requested.
//
// Each document is read once, never retried. A document that cannot be fetched or read writes one
// error line and leaves what it would have set at its defaults; the game goes on. What is read
// from the documents, and how values convert, is XMLReading.h.
#include "cls/Placeholder.h"
#include "cls/utils/XMLReading.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/net/Net.h"

#include <cstdint>
#include <limits>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace cls::utils {

class XMLInfo : public Placeholder {
  public:
    // MC is only kept, weakly: it is usually the main class, which owns this object. The first
    // callback starts the cross-promotion wrapper.
    explicit XMLInfo(rt::DisplayObjectPtr MC, Callback initFirstFunction = {},
                     Callback initSecondFunction = {});

    inline static double CrossPromo_ACTIVEID = std::numeric_limits<double>::quiet_NaN();
    inline static double CrossPromo_BTNMG = 0;
    inline static std::string CrossPromo_MGLINK;
    // The start-up information dump and the log overlay's reveal gesture read these two.
    inline static bool TEST_INFO_status = false;
    inline static bool TEST_TRACER_status = false;
    inline static bool TEST_ADMOB_status = false;
    inline static bool TEST_STATS_status = false;
    inline static std::string AdMob_BannerID, AdMob_InterstitialID, AdMob_InterstitialVideoID,
        AdMob_RewardedVideoID, AdMob_NativeAdvancedID, AdMob_NativeAdvancedVideoID;
    inline static std::string AdColony_BannerID, AdColony_InterstitialID, AdColony_InterstitialVideoID,
        AdColony_RewardedVideoID, AdColony_NativeAdvancedID, AdColony_NativeAdvancedVideoID;
    inline static bool CrossPromo_BTN_ON = true;
    inline static std::string CrossPromo_SWCXML;
    inline static std::uint32_t CrossPromo_COLORID = 0xFF0066;
    inline static std::string GAME_UPDATER_Name, GAME_UPDATER_Version, GAME_UPDATER_Message;
    inline static std::uint32_t GAME_UPDATER_ColorID = 0;
    inline static std::string GAME_UPDATER_Image;

    // Every field back to its default (a fresh launch).
    static void reset();

    // The conversions of XMLReading.h.
    static double numberOf(std::string_view text) { return utils::numberOf(text); }
    static std::uint32_t colourOf(std::string_view text) { return utils::colourOf(text); }
    static bool switchOf(std::string_view text) { return utils::switchOf(text); }

    void onIOError(const rt::NetError& error);

  protected:
    void start() override;

  private:
    void onMain(const std::string& body);
    void onData(const std::string& body);
    // Parses, then reads; a failure of either is the one error line.
    void readSafely(pugi::xml_document& document, const std::string& body, const char* which,
                    void (XMLInfo::*reader)());
    void readMain();
    void readData();
    void step(const std::string& what);

    std::weak_ptr<rt::DisplayObject> MC_;
    pugi::xml_document main_, data_;
    rt::Download mainLoad_, dataLoad_;
    bool stepLines_ = false;
    int step_ = 0;
};

} // namespace cls::utils
