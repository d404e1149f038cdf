#include "runtime/net/ImageDecoder.h"

#include "runtime/net/sdl/SdlImageCodec.h"

#include <string>

namespace rt {
namespace {

constexpr std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t bigEndian32(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           std::uint32_t(b[at + 3]);
}
std::uint32_t bigEndian16(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t(b[at]) << 8) | std::uint32_t(b[at + 1]);
}

std::optional<ImageSize> pngSize(std::span<const std::uint8_t> b) {
    // The signature, then the IHDR chunk: length (4), "IHDR", width (4), height (4).
    if (b.size() < 24 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    std::uint32_t w = bigEndian32(b, 16), h = bigEndian32(b, 20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
    return ImageSize{int(w), int(h)};
}

// Every chunk must lie inside the bytes, up to IEND. libpng trusts a chunk's length and can spend
// a long time on one that claims gigabytes; this refuses such a file before it gets there.
bool pngChunksFit(std::span<const std::uint8_t> b) {
    std::size_t at = 8;
    while (at + 12 <= b.size()) {
        std::uint64_t length = bigEndian32(b, at);
        bool isEnd = b[at + 4] == 'I' && b[at + 5] == 'E' && b[at + 6] == 'N' && b[at + 7] == 'D';
        if (at + 12 + length > b.size()) return false;
        if (isEnd) return true;
        at += 12 + std::size_t(length);
    }
    return false;
}

bool isStartOfFrame(std::uint8_t marker) {
    // C0..CF are frame headers except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageSize> jpegSize(std::span<const std::uint8_t> b) {
    std::size_t at = 2; // past SOI
    while (at + 1 < b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length field
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;          // end or scan before a frame
        if (at + 2 > b.size()) return std::nullopt;
        std::size_t length = bigEndian16(b, at);
        if (length < 2) return std::nullopt;
        if (isStartOfFrame(marker)) {
            // length (2), precision (1), height (2), width (2)
            if (at + 7 > b.size()) return std::nullopt;
            std::uint32_t h = bigEndian16(b, at + 3), w = bigEndian16(b, at + 5);
            if (w == 0 || h == 0) return std::nullopt;
            return ImageSize{int(w), int(h)};
        }
        at += length;
    }
    return std::nullopt;
}

NetError imageError(NetErrorKind kind, std::string message) {
    return NetError{.kind = kind, .code = 0, .message = std::move(message), .url = {}};
}

} // namespace

std::optional<ImageFormat> sniffImageFormat(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= sizeof pngSignature && std::equal(pngSignature, pngSignature + 8, bytes.begin()))
        return ImageFormat::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return ImageFormat::Jpeg;
    return std::nullopt;
}

std::optional<ImageSize> readImageSize(std::span<const std::uint8_t> bytes, ImageFormat format) {
    return format == ImageFormat::Png ? pngSize(bytes) : jpegSize(bytes);
}

std::variant<Image, NetError> decodeImage(std::span<const std::uint8_t> bytes, std::size_t maxPixels) {
    auto format = sniffImageFormat(bytes);
    if (!format) return imageError(NetErrorKind::NotImage, "not a PNG or JPEG image");
    const char* name = *format == ImageFormat::Png ? "PNG" : "JPEG";

    auto size = readImageSize(bytes, *format);
    if (!size) return imageError(NetErrorKind::BadImage, std::string("unreadable ") + name + " header");
    auto pixels = std::uint64_t(size->width) * std::uint64_t(size->height);
    if (pixels > maxPixels)
        return imageError(NetErrorKind::ImageTooLarge,
                          std::string(name) + " of " + std::to_string(size->width) + "x" +
                              std::to_string(size->height) + " is above the cap of " +
                              std::to_string(maxPixels) + " pixels");

    if (*format == ImageFormat::Png && !pngChunksFit(bytes))
        return imageError(NetErrorKind::BadImage, "PNG chunks run past the end of the file");

    std::string why;
    auto image = sdl::decodeRgba8(bytes, *format, &why);
    if (!image) return imageError(NetErrorKind::BadImage, std::string(name) + " does not decode: " + why);
    // The header said one thing; believe only what decoded, and hold it to the cap too.
    if (std::uint64_t(image->width) * std::uint64_t(image->height) > maxPixels)
        return imageError(NetErrorKind::ImageTooLarge, std::string(name) + " is above the pixel cap");
    return std::move(*image);
}

} // namespace rt
