// The maker's two data-script replies, read as the more-games panel and the interstitial read them.
#include "cls/prompts/MakerReply.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto more = cls::prompts::MoreGamesReply::parse(text);
    auto popup = cls::prompts::PopupReply::parse(text);
    std::size_t n = more.links.size() + popup.link.size();
    return n > 1u << 30 ? 1 : 0;
}
