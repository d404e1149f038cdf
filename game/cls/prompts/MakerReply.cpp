/*
 * Cuts replies into fields by position and makes their text fit for the log and for opening. Both
 * parsers go through splitReply and check each index, so a short reply gives empty strings, not a
 * failure.
 */
#include "cls/prompts/MakerReply.h"

#include "runtime/app/Links.h"
#include "runtime/core/Log.h"

namespace cls::prompts {

std::vector<std::string> splitReply(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Empty fields are kept so that positions hold: "a&&b" gives "a", "" and "b", and an empty
    // text gives one empty field.
    while (true) {
        auto end = text.find('&', start);
        fields.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return fields;
}

MoreGamesReply MoreGamesReply::parse(std::string_view text) {
    auto fields = splitReply(text);
    MoreGamesReply reply;
    reply.fields = static_cast<int>(fields.size());
    // The first and the last field carry nothing.
    if (fields.size() < 3) return reply;
    // Of 19 fields, 17 are kept: index 0 is the status, 1-8 the pictures, 9-16 the links.
    std::vector<std::string> kept(fields.begin() + 1, fields.end() - 1);
    reply.hasStatus = true;
    reply.status = kept[0] == "true";
    for (std::size_t i = 0; i < kGames; ++i) {
        if (1 + i < kept.size()) reply.pictures[i] = kept[1 + i];
        if (1 + kGames + i < kept.size()) reply.links[i] = kept[1 + kGames + i];
    }
    return reply;
}

PopupReply PopupReply::parse(std::string_view text) {
    auto fields = splitReply(text);
    PopupReply reply;
    reply.fields = static_cast<int>(fields.size());
    auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    reply.status = field(1);
    reply.picture = field(2);
    reply.link = field(3);
    reply.gameKey = field(4);
    return reply;
}

std::string forLogLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative, count as
    // below 0x20 and turn into "?".
    for (char c : text) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    return out;
}

std::string openableLink(const std::string& link, std::string_view tag, std::string_view what) {
    if (link.empty()) return link;
    rt::LinkError why;
    if (rt::Links::check(link, &why)) return link;
    rt::Log::line(std::string(tag) + " " + std::string(what) + " refused: " + why.message);
    return {};
}

} // namespace cls::prompts
