#pragma once
// The replies of the maker's two data scripts: one line of plain text, fields separated by "&".
//
// More-games reply: field 0 ignored, 1 the status, 2-9 the pictures of games 1-8, 10-17 their
// links; the last field is always dropped, whatever its number, so a complete reply has at least
// 19 fields (a closing "&" gives the empty last one). Missing entries stay empty.
//
// Pop-up reply: field 0 ignored, 1 the status, 2 the picture, 3 the link, 4 the advertised game's
// key; the rest ignored. Missing fields stay empty.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace cls::prompts {

std::vector<std::string> splitReply(std::string_view text);

struct MoreGamesReply {
    static constexpr int kGames = 8;
    // "true" only; any other value, or none, is false.
    bool status = false;
    // Whether the reply had a status field at all.
    bool hasStatus = false;
    std::array<std::string, kGames> pictures{};
    std::array<std::string, kGames> links{};
    // Fields in the reply as sent, the dropped ones included.
    int fields = 0;
    static constexpr int kCompleteFields = 19;

    static MoreGamesReply parse(std::string_view text);
};

struct PopupReply {
    std::string status;
    std::string picture;
    std::string link;
    std::string gameKey;
    int fields = 0;

    static PopupReply parse(std::string_view text);
};

// Downloaded text made fit for one log line: control characters would start lines of their own.
std::string forLogLine(std::string_view text);

// A link from a reply, kept only when it may be opened (http, https or a store link); otherwise
// empty, and one line "<tag> <what> refused: <reason>" says why.
std::string openableLink(const std::string& link, std::string_view tag, std::string_view what);

} // namespace cls::prompts
