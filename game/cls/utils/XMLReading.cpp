/*
 * Turns the two configuration documents into plain structs. parseDocument runs first and reports a
 * failure as text; readMainDocument then finds the game's entry, and the activeSWC found there is
 * handed to readDataDocument, which needs both documents. Absent nodes are not tested for: pugixml
 * returns null handles that read as "", and the conversions turn that into 0, false or "".
 */
#include "cls/utils/XMLReading.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace cls::utils {
namespace {

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view trimmed(std::string_view text) {
    const char* blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    // An all-blank text has to leave here: substr with npos as its start would throw.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

double numberOf(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return 0;
    // strtod and strtoull need a terminated string, which a string_view does not promise.
    std::string copy(text);
    // A bare "0x" fails the size test and ends as NaN below, because strtod stops at the "x".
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
    // The whole text must be used up: "12px" stops at "p" and gives NaN. An overflow such as
    // "1e999" still passes, as infinity.
    return *end == '\0' && plain ? v : std::numeric_limits<double>::quiet_NaN();
}

std::uint32_t colourOf(std::string_view text) {
    double v = numberOf(text);
    // The range is tested before the cast, since converting a double that does not fit is
    // undefined. "0xFF" gives 255, "12.9" gives 12, "-1" gives 0.
    if (!std::isfinite(v) || v < 0 || v > 4294967295.0) return 0;
    return static_cast<std::uint32_t>(v);
}

std::optional<std::string> parseDocument(pugi::xml_document& document, const std::string& body) {
    auto result = document.load_string(body.c_str());
    if (!result) return std::string(result.description()) + " at offset " + std::to_string(result.offset);
    if (!document.document_element()) return "no root element";
    return std::nullopt;
}

MainEntry readMainDocument(const pugi::xml_document& main, std::string_view gameId) {
    MainEntry out;
    auto games = main.document_element().child("games");
    auto entries = games.children("game");
    out.games = static_cast<std::size_t>(std::distance(entries.begin(), entries.end()));
    for (auto game : entries)
        if (game.attribute("id").value() == gameId) {
            // With duplicate ids the first entry wins. The node is a handle into `main`, so that
            // document must outlive the result.
            out.entry = game;
            break;
        }
    // Without an entry the defaults stay, but the count of games is already filled in.
    if (!out.entry) return out;
    auto value = [&](const char* name) { return out.entry.attribute(name).value(); };
    out.stepLines = switchOf(value("xml"));
    out.activeSWC = numberOf(value("activeSWC"));
    out.moregamesbtn = numberOf(value("moregamesbtn"));
    out.mglink = value("mglink");
    out.info = switchOf(value("info"));
    out.admob = switchOf(value("admob"));
    out.tracer = switchOf(value("tracer"));
    out.stats = switchOf(value("stats"));
    out.datalink = value("datalink");
    return out;
}

DataValues readDataDocument(const pugi::xml_document& main, const pugi::xml_document& data,
                            double activeSWC) {
    DataValues out;
    auto ads = main.document_element().child("ads");
    for (std::size_t i = 0; i < DataValues::kAdUnits.size(); ++i) {
        out.admob[i] = ads.child("admob").attribute(DataValues::kAdUnits[i]).value();
        out.adcolony[i] = ads.child("adcolony").attribute(DataValues::kAdUnits[i]).value();
    }
    auto moregames = data.document_element().child("moregames");
    out.btnOn = switchOf(moregames.child("btn").attribute("status").value());
    // A `links` without an ID reads as 0 and so matches an activeSWC of 0; a NaN activeSWC equals
    // nothing and leaves swcxml empty.
    for (auto links : moregames.child("swc").children("links"))
        if (numberOf(links.attribute("ID").value()) == activeSWC) {
            out.swcxml = trimmed(links.text().get());
            break;
        }
    out.colorID = colourOf(moregames.child("swc").child("colorID").text().get());
    auto info = data.document_element().child("update").child("info");
    out.name = info.attribute("name").value();
    out.version = info.attribute("version").value();
    out.message = info.attribute("message").value();
    out.bgcolor = colourOf(info.attribute("bgcolor").value());
    out.image = info.attribute("image").value();
    return out;
}

std::pair<std::string, std::string> messageLines(const std::string& message) {
    // "a&b&c" gives "a" and "b". Without "&", find returns npos, so the first line takes the whole
    // message and the second is "".
    auto amp = message.find('&');
    std::string second = amp == std::string::npos ? "" : message.substr(amp + 1);
    return {message.substr(0, amp), second.substr(0, second.find('&'))};
}

} // namespace cls::utils
