#include "cls/utils/XMLInfo.h"

#include "Main.h"
#include "cls/data/Repository.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/Updater.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace cls::utils {

namespace {

// A document that arrived but cannot be read: its message and its kind go into the error line.
struct ReadError : std::runtime_error {
    ReadError(const std::string& message, std::string kind)
        : std::runtime_error(message), kind(std::move(kind)) {}
    std::string kind;
};

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\n' || t.front() == '\r'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\n' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

void parse(pugi::xml_document& into, const std::string& body) {
    pugi::xml_parse_result result = into.load_buffer(body.data(), body.size());
    if (!result)
        throw ReadError(std::string(result.description()) + " at offset " + std::to_string(result.offset),
                        "XMLParseError");
    if (!into.document_element()) throw ReadError("the document has no root element", "XMLParseError");
}

// Runs the reading of one document; whatever stops it is one line, and the rest of it is skipped.
template <class Read> void readLogged(const char* document, Read&& read) {
    const std::string problem = std::string(" Loading problem in ") + document + " value! Error: ";
    try {
        read();
    } catch (const ReadError& e) {
        Tracer::log("[XML]:", "[ERROR]:", problem, e.what(), "<>" + e.kind);
    } catch (const std::exception& e) {
        Tracer::log("[XML]:", "[ERROR]:", problem, e.what(), "<>Error");
    }
}

const char* text(const pugi::xml_attribute& a) { return a ? a.value() : ""; }
std::string text(const pugi::xml_node& n) { return n ? n.text().get() : ""; }

} // namespace

XMLInfo::XMLInfo(rt::DisplayObjectPtr MC, Callback initFirstFunction, Callback initSecondFunction)
    : Placeholder("cls.utils::XMLInfo", {std::move(initFirstFunction), std::move(initSecondFunction)}),
      MC_(std::move(MC)) {}

void XMLInfo::resetFields() {
    CrossPromo_ACTIVEID = std::numeric_limits<double>::quiet_NaN();
    CrossPromo_BTNMG = 0;
    CrossPromo_MGLINK.clear();
    TEST_INFO_status = TEST_TRACER_status = TEST_ADMOB_status = TEST_STATS_status = false;
    for (std::string* s :
         {&AdMob_BannerID, &AdMob_InterstitialID, &AdMob_InterstitialVideoID, &AdMob_RewardedVideoID,
          &AdMob_NativeAdvancedID, &AdMob_NativeAdvancedVideoID, &AdColony_BannerID, &AdColony_InterstitialID,
          &AdColony_InterstitialVideoID, &AdColony_RewardedVideoID, &AdColony_NativeAdvancedID,
          &AdColony_NativeAdvancedVideoID, &CrossPromo_SWCXML, &GAME_UPDATER_Name, &GAME_UPDATER_Version,
          &GAME_UPDATER_Message, &GAME_UPDATER_Image})
        s->clear();
    CrossPromo_BTN_ON = true;
    CrossPromo_COLORID = 0xFF0066;
    GAME_UPDATER_ColorID = 0;
}

double XMLInfo::toNumber(std::string_view raw) {
    std::string_view t = trimmed(raw);
    if (t.empty()) return 0;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        std::uint64_t v = 0;
        auto [end, ec] = std::from_chars(t.data() + 2, t.data() + t.size(), v, 16);
        if (ec == std::errc() && end == t.data() + t.size()) return static_cast<double>(v);
        return std::numeric_limits<double>::quiet_NaN();
    }
    double v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // "inf", "nan" and numbers too large for a double are not numbers the maker meant.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v))
        return std::numeric_limits<double>::quiet_NaN();
    return v;
}

std::uint32_t XMLInfo::toColor(std::string_view raw) {
    std::string_view t = trimmed(raw);
    int base = 10;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        t.remove_prefix(2);
        base = 16;
    }
    std::uint32_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, base);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return 0;
    return v;
}

void XMLInfo::start() {
    const std::string& address = Main::MainXML();
    mainDownload_ = rt::Net::getText(
        {.url = address}, [this](const std::string& body) { onMainXml(body); },
        [this](const rt::NetError& e) { onIOError(e); });
    Tracer::log("[XML]:", " Main XML is initialized from: ", address);
}

void XMLInfo::onIOError(const rt::NetError& error) {
    Tracer::log("[XML]:", "[ERROR]:", " Check ", error.message);
}

void XMLInfo::stepLine(std::string_view before) {
    if (!xmlSteps_) return;
    ++step_;
    std::string number = inData_ ? "[" + std::to_string(step_) + "]" : std::to_string(step_);
    Tracer::log("[XML]:", " " + number + " ",
                before.empty() ? std::string("end") : "before " + std::string(before));
}

void XMLInfo::onMainXml(const std::string& body) {
    readLogged("mainXML", [&] {
        parse(mainXML_, body);
        readMain(mainXML_.document_element());
    });
}

void XMLInfo::readMain(const pugi::xml_node& root) {
    const pugi::xml_node games = root.child("games");
    int count = 0;
    pugi::xml_node entry;
    for (pugi::xml_node game : games.children("game")) {
        ++count;
        // Only the first entry of our identifier counts.
        if (!entry && std::string_view(game.attribute("id").value()) == AppInfo::GameID) entry = game;
    }
    Tracer::log("[XML]:", "There are " + std::to_string(count) + " games present in the main XML!");
    if (!entry) return;

    xmlSteps_ = toSwitch(text(entry.attribute("xml")));
    step_ = 5;
    CrossPromo_ACTIVEID = toNumber(text(entry.attribute("activeSWC")));
    stepLine("moregamesbtn");
    CrossPromo_BTNMG = toNumber(text(entry.attribute("moregamesbtn")));
    stepLine("mglink");
    CrossPromo_MGLINK = text(entry.attribute("mglink"));
    stepLine("info");
    TEST_INFO_status = toSwitch(text(entry.attribute("info")));
    stepLine("admob");
    TEST_ADMOB_status = toSwitch(text(entry.attribute("admob")));
    stepLine("tracer");
    TEST_TRACER_status = toSwitch(text(entry.attribute("tracer")));
    stepLine("stats");
    TEST_STATS_status = toSwitch(text(entry.attribute("stats")));
    stepLine("datalink");
    const std::string address = text(entry.attribute("datalink"));
    dataDownload_ = rt::Net::getText(
        {.url = address}, [this](const std::string& body) { onDataXml(body); },
        [this](const rt::NetError& e) { onIOError(e); });
    Tracer::log("[XML]:", "Data XML is initialized from:  ", address, " for current id: ", AppInfo::GameID);
    stepLine("");
}

void XMLInfo::onDataXml(const std::string& body) {
    inData_ = true;
    step_ = 0;
    readLogged("dataXML", [&] {
        parse(dataXML_, body);
        readData(dataXML_.document_element());
        if (data::Repository::internetStatus && argument(0)) argument(0)();
        if (data::Repository::internetStatus && argument(1)) argument(1)();
        checkVersion();
    });
}

void XMLInfo::readData(const pugi::xml_node& root) {
    struct AdUnits {
        const char* network;
        std::string* fields[6];
    };
    static const char* const kUnits[6] = {"banner",        "interstitial",   "interstitialvideo",
                                          "rewardedvideo", "nativeadvanced", "nativeadvancedvideo"};
    const pugi::xml_node ads = mainXML_.document_element().child("ads");
    for (const AdUnits& n :
         {AdUnits{"admob",
                  {&AdMob_BannerID, &AdMob_InterstitialID, &AdMob_InterstitialVideoID, &AdMob_RewardedVideoID,
                   &AdMob_NativeAdvancedID, &AdMob_NativeAdvancedVideoID}},
          AdUnits{"adcolony",
                  {&AdColony_BannerID, &AdColony_InterstitialID, &AdColony_InterstitialVideoID,
                   &AdColony_RewardedVideoID, &AdColony_NativeAdvancedID,
                   &AdColony_NativeAdvancedVideoID}}}) {
        for (int i = 0; i < 6; ++i) {
            stepLine(std::string(n.network) + " " + kUnits[i]);
            *n.fields[i] = text(ads.child(n.network).attribute(kUnits[i]));
        }
    }
    const pugi::xml_node moregames = root.child("moregames");
    stepLine("CrossPromo_BTN_ON");
    CrossPromo_BTN_ON = toSwitch(text(moregames.child("btn").attribute("status")));
    stepLine("CrossPromo_SWCXML");
    CrossPromo_SWCXML.clear();
    int matches = 0;
    for (pugi::xml_node links : moregames.child("swc").children("links")) {
        if (toNumber(text(links.attribute("ID"))) != CrossPromo_ACTIVEID) continue;
        // One element is expected to match; of several, the first holds.
        if (++matches == 1) CrossPromo_SWCXML = text(links);
    }
    if (matches > 1)
        Tracer::log("[XML]:", "[ERROR]:", " " + std::to_string(matches) + " feed links carry the ID ",
                    CrossPromo_ACTIVEID, "; the first is used");
    stepLine("CrossPromo_COLORID");
    CrossPromo_COLORID = toColor(text(moregames.child("swc").child("colorID")));
    const pugi::xml_node info = root.child("update").child("info");
    stepLine("GAME_UPDATER_Name");
    GAME_UPDATER_Name = text(info.attribute("name"));
    stepLine("GAME_UPDATER_Version");
    GAME_UPDATER_Version = text(info.attribute("version"));
    stepLine("GAME_UPDATER_Message");
    GAME_UPDATER_Message = text(info.attribute("message"));
    stepLine("GAME_UPDATER_ColorID");
    GAME_UPDATER_ColorID = toColor(text(info.attribute("bgcolor")));
    stepLine("GAME_UPDATER_Image");
    GAME_UPDATER_Image = text(info.attribute("image"));
    stepLine("");
}

void XMLInfo::checkVersion() {
    // Any difference counts, a newer installed version too: the maker's page is the one to follow.
    if (AppInfo::GameVersion == GAME_UPDATER_Version) {
        Tracer::log("[UPADTE]:", "No update required!");
        return;
    }
    if (GAME_UPDATER_Image.empty()) {
        Tracer::log("[UPADTE]:", "Please check GAME_UPDATER_Image!");
        return;
    }
    Updater::load(GAME_UPDATER_Image);
}

} // namespace cls::utils
