/*
 * Loads two XML documents in sequence and copies their values into static fields that other code
 * reads. The main document yields this title's switches and the address of the data document,
 * which is requested from inside the first read. The data read then fills the ad, promotion and
 * updater fields, runs the two callbacks and decides whether to start the update notice. Both
 * reads pass through one guarded function, so a failure ends the chain there with a log line. The
 * main document stays in memory because the data read uses it again, together with the active id.
 */
#include "cls/utils/XMLInfo.h"

#include "Main.h"
#include "cls/data/Repository.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/Updater.h"

#include <stdexcept>

namespace cls::utils {
namespace {

// A parse that fails names its reason; the caller writes the one error line.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

// The callbacks are stored by the base class and come back as argument(0) and argument(1) once the
// data has been read.
XMLInfo::XMLInfo(rt::DisplayObjectPtr MC, Callback initFirstFunction, Callback initSecondFunction)
    : Placeholder("cls.utils::XMLInfo", {std::move(initFirstFunction), std::move(initSecondFunction)}),
      MC_(std::move(MC)) {}

// Repeats the initial values of the static fields in the header, so a changed default has to be
// changed in both places. Members of an existing object, such as its documents and downloads, are
// untouched.
void XMLInfo::reset() {
    // NaN equals no number, not even itself, so an unset id can't match a real one by comparison.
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

void XMLInfo::start() {
    const std::string& address = Main::MainXML();
    // Both handlers hold a bare this, so the object has to outlive the request.
    mainLoad_ = rt::Net::getText(
        rt::HttpRequest{.url = address}, [this](const std::string& body) { onMain(body); },
        [this](const rt::NetError& e) { onIOError(e); });
    Tracer::log("[XML]:", " Main XML is initialized from: ", address);
}

void XMLInfo::onIOError(const rt::NetError& error) {
    Tracer::log("[XML]:", "[ERROR]:", " Check ", error.message + " (" + error.url + ")");
}

void XMLInfo::step(const std::string& what) {
    // The counter moves only when a line is printed.
    if (stepLines_) Tracer::log("[XML]:", std::to_string(step_++), what);
}

void XMLInfo::onMain(const std::string& body) { readSafely(main_, body, "mainXML", &XMLInfo::readMain); }

void XMLInfo::readMain() {
    const MainEntry m = readMainDocument(main_, AppInfo::GameID);
    Tracer::log("[XML]:", "There are " + std::to_string(m.games) + " games present in the main XML!");
    // Without an entry for this title the chain stops here: no data request, no callbacks and no
    // version check.
    if (!m.entry) return;
    // Has to be set before the first step call, which prints nothing while it is false.
    stepLines_ = m.stepLines;
    // The printed numbers run from 6 for moregamesbtn to 12 for datalink and 13 for end.
    step_ = 6;
    CrossPromo_ACTIVEID = m.activeSWC;
    step("before moregamesbtn");
    CrossPromo_BTNMG = m.moregamesbtn;
    step("before mglink");
    CrossPromo_MGLINK = m.mglink;
    step("before info");
    TEST_INFO_status = m.info;
    step("before admob");
    TEST_ADMOB_status = m.admob;
    step("before tracer");
    TEST_TRACER_status = m.tracer;
    step("before stats");
    TEST_STATS_status = m.stats;
    step("before datalink");
    const std::string link = m.datalink;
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
        // A parse failure is turned into an exception so that it ends in the same catch as one
        // thrown by the reader. The try also covers what the reader calls, including the callbacks
        // and the start of the updater; fields assigned before a throw keep their new values.
        if (auto why = parseDocument(document, body)) throw ReadError(*why);
        (this->*reader)();
    } catch (const std::exception& e) {
        Tracer::log("[XML]:", "[ERROR]:", std::string(" Loading problem in ") + which + " value! Error: ",
                    std::string(e.what()) + "<>" + "ReadError");
    }
}

void XMLInfo::readData() {
    // The whole document is converted before any field is assigned, so a throw in here leaves all
    // of them as they were.
    const DataValues d = readDataDocument(main_, data_, CrossPromo_ACTIVEID);
    int n = 1;
    auto stepData = [&](const char* what) {
        if (stepLines_) Tracer::log("[XML]:", "[" + std::to_string(n++) + "]", std::string("before ") + what);
    };
    // Both tables are matched to DataValues::kAdUnits by index. Their order has to follow that
    // list, and each needs at least as many entries, since its size bounds the loop.
    std::string* admob[] = {&AdMob_BannerID,        &AdMob_InterstitialID,   &AdMob_InterstitialVideoID,
                            &AdMob_RewardedVideoID, &AdMob_NativeAdvancedID, &AdMob_NativeAdvancedVideoID};
    std::string* adcolony[] = {
        &AdColony_BannerID,        &AdColony_InterstitialID,   &AdColony_InterstitialVideoID,
        &AdColony_RewardedVideoID, &AdColony_NativeAdvancedID, &AdColony_NativeAdvancedVideoID};
    for (std::size_t i = 0; i < DataValues::kAdUnits.size(); ++i) {
        stepData(DataValues::kAdUnits[i]);
        *admob[i] = d.admob[i];
        *adcolony[i] = d.adcolony[i];
    }
    stepData("CrossPromo_BTN_ON");
    CrossPromo_BTN_ON = d.btnOn;
    stepData("CrossPromo_SWCXML");
    CrossPromo_SWCXML = d.swcxml;
    stepData("CrossPromo_COLORID");
    CrossPromo_COLORID = d.colorID;
    stepData("GAME_UPDATER");
    GAME_UPDATER_Name = d.name;
    GAME_UPDATER_Version = d.version;
    GAME_UPDATER_Message = d.message;
    GAME_UPDATER_ColorID = d.bgcolor;
    GAME_UPDATER_Image = d.image;
    if (stepLines_) Tracer::log("[XML]:", "end");

    // Runs after the fields are filled, so the callbacks can read them. The internet flag is read
    // again before the second one, and an empty callback is skipped.
    if (data::Repository::internetStatus && argument(0)) argument(0)();
    if (data::Repository::internetStatus && argument(1)) argument(1)();

    // Compares text for equality, not for order: against "1.2", both "1.1" and "1.20" count as
    // different. The field is empty if the document gave no version, which also differs from any
    // non-empty one.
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
