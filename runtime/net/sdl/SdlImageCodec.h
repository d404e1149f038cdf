#pragma once
// The SDL_image side of picture decoding; the only net file that sees SDL.
#include "runtime/net/Image.h"
#include "runtime/net/ImageDecoder.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace rt::sdl {

// Decodes with the format's own loader (no guessing among other formats) and converts to RGBA8.
std::optional<Image> decodeRgba8(std::span<const std::uint8_t> bytes, ImageFormat format,
                                 std::string* whyNot);

} // namespace rt::sdl
