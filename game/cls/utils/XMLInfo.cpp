#include "cls/utils/XMLInfo.h"

#include "Main.h"
#include "cls/data/Repository.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/Updater.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <stdexcept>

namespace cls::utils {
namespace {

std::string_view trimmed(std::string_view text) {
    const char* blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A parse that fails names its reason; the caller writes the one error line.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void parse(pugi::xml_document& document, const std::string& body) {
    auto result = document.load_string(body.c_str());
    if (!result)
        throw ReadError(std::string(result.description()) + " at offset " + std::to_string(result.offset));
    if (!document.document_element()) throw ReadError("no root element");
}

} // namespace

XMLInfo::XMLInfo(rt::DisplayObjectPtr MC, Callback initFirstFunction, Callback initSecondFunction)
    : Placeholder("cls.utils::XMLInfo", {std::move(initFirstFunction), std::move(initSecondFunction)}),
      MC_(std::move(MC)) {}

void XMLInfo::reset() {
    CrossPromo_ACTIVEID = std::numeric_limits<double>::quiet_NaN();
    CrossPromo_BTNMG = 0;
    CrossPromo_MGLINK.clear();
    TEST_INFO_status = TEST_TRACER_status = TEST_ADMOB_status = TEST_STATS_status = false;
    for (auto* id : {&AdMob_BannerID, &AdMob_InterstitialID, &AdMob_InterstitialVideoID,
                     &AdMob_RewardedVideoID, &AdMob_NativeAdvancedID, &AdMob_NativeAdvancedVideoID,
                     &AdColony_BannerID, &AdColony_InterstitialID, &AdColony_InterstitialVideoID,
                     &AdColony_RewardedVideoID, &AdColony_NativeAdvancedID, &AdColony_NativeAdvancedVideoID})
        id->clear();
    CrossPromo_BTN_ON = true;
    CrossPromo_SWCXML.clear();
    CrossPromo_COLORID = 0xFF0066;
    GAME_UPDATER_Name.clear();
    GAME_UPDATER_Version.clear();
    GAME_UPDATER_Message.clear();
    GAME_UPDATER_ColorID = 0;
    GAME_UPDATER_Image.clear();
}

double XMLInfo::numberOf(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return 0;
    std::string copy(text);
    if (copy.size() > 2 && copy[0] == '0' && (copy[1] == 'x' || copy[1] == 'X')) {
        // strtoull would also take a sign or spaces after the "0x".
        if (copy.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
            return std::numeric_limits<double>::quiet_NaN();
        return static_cast<double>(std::strtoull(copy.c_str() + 2, nullptr, 16));
    }
    char* end = nullptr;
    double v = std::strtod(copy.c_str(), &end);
    // strtod also reads "inf", "nan" and hex floats; the configuration writes plain decimals.
    bool plain = copy.find_first_not_of("0123456789+-.eE") == std::string::npos;
    return *end == '\0' && plain ? v : std::numeric_limits<double>::quiet_NaN();
}

std::uint32_t XMLInfo::colourOf(std::string_view text) {
    double v = numberOf(text);
    if (!std::isfinite(v) || v < 0 || v > 4294967295.0) return 0;
    return static_cast<std::uint32_t>(v);
}

void XMLInfo::start() {
    const std::string& address = Main::MainXML();
    mainLoad_ = rt::Net::getText(
        rt::HttpRequest{.url = address}, [this](const std::string& body) { onMain(body); },
        [this](const rt::NetError& e) { onIOError(e); });
    Tracer::log("[XML]:", " Main XML is initialized from: ", address);
}

void XMLInfo::onIOError(const rt::NetError& error) {
    Tracer::log("[XML]:", "[ERROR]:", " Check ", error.message + " (" + error.url + ")");
}

void XMLInfo::step(const std::string& what) {
    if (stepLines_) Tracer::log("[XML]:", std::to_string(step_++), what);
}

void XMLInfo::onMain(const std::string& body) { readSafely(main_, body, "mainXML", &XMLInfo::readMain); }

void XMLInfo::readMain() {
    auto games = main_.document_element().child("games");
    auto entries = games.children("game");
    const auto count = std::distance(entries.begin(), entries.end());
    Tracer::log("[XML]:", "There are " + std::to_string(count) + " games present in the main XML!");
    for (auto game : games.children("game"))
        if (game.attribute("id").value() == AppInfo::GameID) {
            entry_ = game;
            break;
        }
    if (!entry_) return;
    stepLines_ = switchOf(entry_.attribute("xml").value());
    step_ = 6;
    CrossPromo_ACTIVEID = numberOf(entry_.attribute("activeSWC").value());
    step("before moregamesbtn");
    CrossPromo_BTNMG = numberOf(entry_.attribute("moregamesbtn").value());
    step("before mglink");
    CrossPromo_MGLINK = textOf(entry_.attribute("mglink"));
    step("before info");
    TEST_INFO_status = switchOf(entry_.attribute("info").value());
    step("before admob");
    TEST_ADMOB_status = switchOf(entry_.attribute("admob").value());
    step("before tracer");
    TEST_TRACER_status = switchOf(entry_.attribute("tracer").value());
    step("before stats");
    TEST_STATS_status = switchOf(entry_.attribute("stats").value());
    step("before datalink");
    const std::string link = textOf(entry_.attribute("datalink"));
    dataLoad_ = rt::Net::getText(
        rt::HttpRequest{.url = link}, [this](const std::string& body) { onData(body); },
        [this](const rt::NetError& e) { onIOError(e); });
    Tracer::log("[XML]:", "Data XML is initialized from:  ", link, " for current id: ", AppInfo::GameID);
    step("end");
}

void XMLInfo::onData(const std::string& body) { readSafely(data_, body, "dataXML", &XMLInfo::readData); }

void XMLInfo::readSafely(pugi::xml_document& document, const std::string& body, const char* which,
                         void (XMLInfo::*reader)()) {
    try {
        parse(document, body);
        (this->*reader)();
    } catch (const std::exception& e) {
        Tracer::log("[XML]:", "[ERROR]:", std::string(" Loading problem in ") + which + " value! Error: ",
                    std::string(e.what()) + "<>" + "ReadError");
    }
}

void XMLInfo::readData() {
    int n = 1;
    auto stepData = [&](const char* what) {
        if (stepLines_) Tracer::log("[XML]:", "[" + std::to_string(n++) + "]", std::string("before ") + what);
    };
    auto ads = main_.document_element().child("ads");
    const char* units[] = {"banner",        "interstitial",   "interstitialvideo",
                           "rewardedvideo", "nativeadvanced", "nativeadvancedvideo"};
    std::string* admob[] = {&AdMob_BannerID,        &AdMob_InterstitialID,   &AdMob_InterstitialVideoID,
                            &AdMob_RewardedVideoID, &AdMob_NativeAdvancedID, &AdMob_NativeAdvancedVideoID};
    std::string* adcolony[] = {
        &AdColony_BannerID,        &AdColony_InterstitialID,   &AdColony_InterstitialVideoID,
        &AdColony_RewardedVideoID, &AdColony_NativeAdvancedID, &AdColony_NativeAdvancedVideoID};
    for (int i = 0; i < 6; ++i) {
        stepData(units[i]);
        *admob[i] = textOf(ads.child("admob").attribute(units[i]));
        *adcolony[i] = textOf(ads.child("adcolony").attribute(units[i]));
    }
    auto moregames = data_.document_element().child("moregames");
    stepData("CrossPromo_BTN_ON");
    CrossPromo_BTN_ON = switchOf(moregames.child("btn").attribute("status").value());
    stepData("CrossPromo_SWCXML");
    CrossPromo_SWCXML.clear();
    for (auto links : moregames.child("swc").children("links"))
        if (numberOf(links.attribute("ID").value()) == CrossPromo_ACTIVEID) {
            CrossPromo_SWCXML = trimmed(links.text().get());
            break;
        }
    stepData("CrossPromo_COLORID");
    CrossPromo_COLORID = colourOf(moregames.child("swc").child("colorID").text().get());
    auto info = data_.document_element().child("update").child("info");
    stepData("GAME_UPDATER");
    GAME_UPDATER_Name = textOf(info.attribute("name"));
    GAME_UPDATER_Version = textOf(info.attribute("version"));
    GAME_UPDATER_Message = textOf(info.attribute("message"));
    GAME_UPDATER_ColorID = colourOf(info.attribute("bgcolor").value());
    GAME_UPDATER_Image = textOf(info.attribute("image"));
    if (stepLines_) Tracer::log("[XML]:", "end");

    if (data::Repository::internetStatus && argument(0)) argument(0)();
    if (data::Repository::internetStatus && argument(1)) argument(1)();

    if (AppInfo::GameVersion != GAME_UPDATER_Version) {
        if (!GAME_UPDATER_Image.empty())
            Updater::load(GAME_UPDATER_Image);
        else
            Tracer::log("[UPADTE]:", "Please check GAME_UPDATER_Image!");
    } else {
        Tracer::log("[UPADTE]:", "No update required!");
    }
}

} // namespace cls::utils
