/*
 * Builds a complete RGBA PNG in memory without compressing anything. makePng lays out the
 * scanlines, wraps them in a zlib stream of stored blocks ending in a checksum, and hands header,
 * data and end marker to chunk, which frames each with its length and CRC. Multi-byte PNG fields
 * go out big-endian through put32.
 */
#include "support/TinyPng.h"

#include <array>

namespace testsupport {
namespace {

std::uint32_t crc32(const std::string& bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(char((v >> s) & 0xFF));
}

void chunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, while the CRC below covers the type as well.
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, crc32(body));
}

} // namespace

std::string makePng(int width, int height, std::uint32_t rgba) {
    return makePng(width, height, [rgba](int, int) { return rgba; });
}

std::string makePng(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgba = pixel(x, y);
            for (int s = 24; s >= 0; s -= 8) raw.push_back(char((rgba >> s) & 0xFF));
        }
    }
    std::string z = "\x78\x01";
    std::uint32_t a = 1, b = 0;
    // Adler-32: b must add the value of a that was just updated, so the order matters.
    for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        // A stored block's length field has 16 bits, so 70000 bytes become blocks of 65535 and
        // 4465. The length is followed by its complement, both low byte first.
        std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        bool last = at + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(char(n & 0xFF));
        z.push_back(char(n >> 8));
        z.push_back(char(~n & 0xFF));
        z.push_back(char((~n >> 8) & 0xFF));
        z += raw.substr(at, n);
        at += n;
        if (last) break;
    }
    put32(z, b << 16 | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return png;
}

} // namespace testsupport
