// Downloaded picture bytes: sniffed, header read, capped, decoded.
#include "runtime/net/ImageDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMaxPixels = 1024 * 1024;
    auto result = rt::decodeImage(std::span<const std::uint8_t>(data, size), kMaxPixels);
    if (auto* image = std::get_if<rt::Image>(&result)) {
        // A decoded picture keeps to the cap and holds its pixels.
        const auto pixels = static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height);
        if (pixels > kMaxPixels || image->pixels.size() != pixels * 4) std::abort();
    }
    return 0;
}
