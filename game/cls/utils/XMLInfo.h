#pragma once
// The remote configuration: the maker's main document (one entry per title) and the data document
// our entry points to fill the fields below, then the cross-promotion wrapper starts (its first
// callback) and the installed version is checked against the published one. Only
// Main::addXMLInfo starts it, and nothing in the game calls that, so every field keeps its default
// in a normal run.
//
// Nothing is retried and no document is read twice. A document that fails to arrive, or cannot be
// read, writes one line and leaves the fields read so far; the game goes on with the rest at their
// defaults.
#include "cls/Placeholder.h"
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
    // MC is only kept.
    explicit XMLInfo(rt::DisplayObjectPtr MC, Callback initFirstFunction = {},
                     Callback initSecondFunction = {});

    // The error handler of both downloads.
    void onIOError(const rt::NetError& error);

    // Of the main document (our entry unless said otherwise).
    inline static double CrossPromo_ACTIVEID = std::numeric_limits<double>::quiet_NaN();
    inline static double CrossPromo_BTNMG = 0;
    inline static std::string CrossPromo_MGLINK;
    inline static bool TEST_INFO_status = false;
    inline static bool TEST_TRACER_status = false;
    inline static bool TEST_ADMOB_status = false;
    inline static bool TEST_STATS_status = false;
    // `ads` > `admob` and `ads` > `adcolony`; nothing reads them.
    inline static std::string AdMob_BannerID, AdMob_InterstitialID, AdMob_InterstitialVideoID,
        AdMob_RewardedVideoID, AdMob_NativeAdvancedID, AdMob_NativeAdvancedVideoID;
    inline static std::string AdColony_BannerID, AdColony_InterstitialID, AdColony_InterstitialVideoID,
        AdColony_RewardedVideoID, AdColony_NativeAdvancedID, AdColony_NativeAdvancedVideoID;
    // Of the data document.
    inline static bool CrossPromo_BTN_ON = true;
    inline static std::string CrossPromo_SWCXML;
    inline static std::uint32_t CrossPromo_COLORID = 0xFF0066;
    inline static std::string GAME_UPDATER_Name;
    inline static std::string GAME_UPDATER_Version;
    inline static std::string GAME_UPDATER_Message;
    inline static std::uint32_t GAME_UPDATER_ColorID = 0;
    inline static std::string GAME_UPDATER_Image;

    // Every field back to its default, as at program start.
    static void resetFields();

    // The value conversions of both documents. A number is 0 when absent or empty and not a number
    // for any other text that is not a plain finite number; a colour is decimal or "0x" hexadecimal
    // and 0 when absent or not a 32-bit number; a switch is on only for the exact text "true".
    static double toNumber(std::string_view text);
    static std::uint32_t toColor(std::string_view text);
    static bool toSwitch(std::string_view text) { return text == "true"; }

  protected:
    void start() override;

  private:
    void onMainXml(const std::string& body);
    void onDataXml(const std::string& body);
    void readMain(const pugi::xml_node& root);
    void readData(const pugi::xml_node& root);
    void checkVersion();
    // The step lines of a title whose entry asks for them.
    void stepLine(std::string_view before);

    rt::DisplayObjectPtr MC_;
    pugi::xml_document mainXML_;
    pugi::xml_document dataXML_;
    rt::Download mainDownload_;
    rt::Download dataDownload_;
    bool xmlSteps_ = false;
    int step_ = 0;
    bool inData_ = false;
};

} // namespace cls::utils
