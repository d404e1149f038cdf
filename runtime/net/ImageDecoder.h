#pragma once
// Turns downloaded bytes into an Image. Only PNG and JPEG are accepted, recognised by their first
// bytes (never by the address or the content type). The size is read from the file's header and
// checked against the pixel cap before anything is decoded, so a small file that claims a huge
// picture costs nothing.
#include "runtime/net/Image.h"
#include "runtime/net/NetError.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

namespace rt {

enum class ImageFormat { Png, Jpeg };

struct ImageSize {
    int width = 0;
    int height = 0;
};

std::optional<ImageFormat> sniffImageFormat(std::span<const std::uint8_t> bytes);
// The dimensions the header declares; nullopt when the header is cut short or has none.
std::optional<ImageSize> readImageSize(std::span<const std::uint8_t> bytes, ImageFormat format);

// An error here has kind NotImage, ImageTooLarge or BadImage, code 0 and no url.
std::variant<Image, NetError> decodeImage(std::span<const std::uint8_t> bytes, std::size_t maxPixels);

} // namespace rt
