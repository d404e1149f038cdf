#pragma once
// What the remote configuration reads from its two documents, as plain values: no network, no log,
// no game state, so any bytes can be tried on it (fuzz/config_fuzz.cpp). XMLInfo fills its fields
// from these and writes the lines.
//
// Conversions: text (absent: ""), number (absent or empty: 0, other text: NaN), colour (decimal or
// 0x hex, otherwise 0) and switch (only the exact text "true").
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace cls::utils {

double numberOf(std::string_view text);
std::uint32_t colourOf(std::string_view text);
inline bool switchOf(std::string_view text) { return text == "true"; }

// Loads `body` into `document`; why not, when it is no document with a root element.
std::optional<std::string> parseDocument(pugi::xml_document& document, const std::string& body);

// This title's entry of the main document.
struct MainEntry {
    std::size_t games = 0; // `game` entries under `games`
    pugi::xml_node entry;  // the first whose id is the game's, or none
    bool stepLines = false;
    double activeSWC = 0, moregamesbtn = 0;
    std::string mglink;
    bool info = false, admob = false, tracer = false, stats = false;
    std::string datalink;
};
MainEntry readMainDocument(const pugi::xml_document& main, std::string_view gameId);

// The data document, with the ad units of the main document's `ads`.
struct DataValues {
    static constexpr std::array<const char*, 6> kAdUnits{
        "banner",        "interstitial",   "interstitialvideo",
        "rewardedvideo", "nativeadvanced", "nativeadvancedvideo"};
    std::array<std::string, 6> admob, adcolony; // in kAdUnits order
    bool btnOn = true;
    std::string swcxml; // the `links` whose ID equals activeSWC, trimmed; "" when none does
    std::uint32_t colorID = 0;
    std::string name, version, message, image;
    std::uint32_t bgcolor = 0;
};
DataValues readDataDocument(const pugi::xml_document& main, const pugi::xml_document& data, double activeSWC);

// The notice's two message lines: the message split on "&", further parts not shown.
std::pair<std::string, std::string> messageLines(const std::string& message);

} // namespace cls::utils
