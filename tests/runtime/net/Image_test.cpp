/*
 * Builds small PNG and JPEG pictures in memory with SDL_image and checks what decoding makes of
 * them, first by calling rt::decodeImage directly and then by downloading them through
 * rt::Net::getImage. The direct tests compare pixels, then feed damaged or oversized bytes and
 * expect a particular error kind. The download tests serve the same sort of bytes from the
 * fixture's loopback server and pump the network until a callback has run. Encoding failures come
 * back as an empty buffer, so the direct tests assert on that before they decode.
 */
#include "NetFixture.h"
#include "runtime/net/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <memory>
#include <optional>

using rt::NetErrorKind;
using test::Fixture;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A w x h picture whose pixel (x, y) is (x * 40, y * 40, 200, 255 - x), encoded by SDL_image.
Bytes encodePicture(int w, int h, bool jpeg) {
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on either byte order, which
    // is what lets the loop below write channels by index.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!surface) return {};
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, not w * 4, because SDL may pad each row.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            // The cast wraps from x = 7 on: 7 * 40 = 280 is stored as 24. Tests that compare
            // colours look at columns below that.
            row[x * 4 + 0] = std::uint8_t(x * 40);
            row[x * 4 + 1] = std::uint8_t(y * 40);
            row[x * 4 + 2] = 200;
            // JPEG has no alpha channel, so its source is opaque. For PNG the alpha differs per
            // column, which shows up a decoder that drops or fills it.
            row[x * 4 + 3] = std::uint8_t(jpeg ? 255 : 255 - x);
        }
    }
    // SDL_RWFromMem writes into fixed memory and cannot grow it, so the buffer starts at 1 MiB and
    // is trimmed to the encoded length afterwards.
    Bytes buffer(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    // The 0 after rw tells SDL_image not to close the stream, because its position is still needed
    // on the next line.
    int failed = jpeg ? IMG_SaveJPG_RW(surface.get(), rw, 0, 95) : IMG_SavePNG_RW(surface.get(), rw, 0);
    // The write position after saving is the encoded length. It has to be read before the close
    // frees rw.
    auto size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    if (failed || size <= 0) return {};
    buffer.resize(std::size_t(size));
    return buffer;
}

// Fixture bodies are strings. Building from a range keeps the zero bytes that image data contains,
// where a C string would end at the first.
std::string asText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// An empty result means the bytes decoded to an image, so a table can state success and failure in
// one optional value.
std::optional<NetErrorKind> errorKindOf(const std::variant<rt::Image, rt::NetError>& result) {
    if (auto* e = std::get_if<rt::NetError>(&result)) return e->kind;
    return std::nullopt;
}

} // namespace

// PNG is lossless, so channels must match exactly. The picture is wider than it is high, which
// exposes swapped dimensions.
TEST(ImageDecoder, PngDecodesToExactRgbaRows) {
    Bytes png = encodePicture(3, 2, false);
    ASSERT_FALSE(png.empty()) << SDL_GetError();
    auto result = rt::decodeImage(png, 100);
    ASSERT_TRUE(std::holds_alternative<rt::Image>(result));
    const auto& image = std::get<rt::Image>(result);
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    ASSERT_EQ(image.pixels.size(), 3u * 2u * 4u);
    // Pixel (2, 1): the last one.
    const std::uint8_t* p = image.pixels.data() + (1 * 3 + 2) * 4;
    // Trace for (2, 1): offset (1 * 3 + 2) * 4 = 20, red 2 * 40 = 80, green 1 * 40 = 40, alpha 255
    // - 2 = 253.
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{80, 40, 200, 253}));
}

// JPEG is lossy, so colours get a tolerance of 24 either way. Alpha is not stored in the file and
// must come out as exactly 255.
TEST(ImageDecoder, JpegDecodesCloseToItsColours) {
    Bytes jpeg = encodePicture(8, 8, true);
    ASSERT_FALSE(jpeg.empty()) << SDL_GetError();
    auto result = rt::decodeImage(jpeg, 100);
    ASSERT_TRUE(std::holds_alternative<rt::Image>(result));
    const auto& image = std::get<rt::Image>(result);
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 8);
    const std::uint8_t* p = image.pixels.data(); // (0, 0) was (0, 0, 200)
    EXPECT_NEAR(p[0], 0, 24);
    EXPECT_NEAR(p[1], 0, 24);
    EXPECT_NEAR(p[2], 200, 24);
    EXPECT_EQ(p[3], 255);
}

// Separates three refusals: NotImage for bytes without a PNG or JPEG signature, BadImage for a
// known signature with unusable data behind it, and ImageTooLarge for a pixel count above the cap.
TEST(ImageDecoder, RejectsWhatIsNotASmallPngOrJpeg) {
    Bytes png = encodePicture(64, 64, false);
    Bytes jpeg = encodePicture(64, 64, true);
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());
    // Signature (8) and IHDR chunk (4 length + 4 type + 13 data + 4 CRC) take 33 bytes, so 40
    // leaves the header whole and cuts 7 bytes into the next chunk.
    Bytes cutPng(png.begin(), png.begin() + 40);
    Bytes brokenPng = png;
    std::fill(brokenPng.begin() + 33, brokenPng.end(), 0x5A); // IDAT and the rest overwritten
    Bytes scrambledPng = png;
    // Walks the chunks after the 8-byte signature. Lengths and types are read from the untouched
    // png, so overwriting the copy cannot derail the walk. Only IDAT data is replaced; the chunk
    // structure and the stored CRCs stay.
    for (std::size_t at = 8; at + 12 <= scrambledPng.size();) {
        std::size_t length =
            (std::size_t(png[at]) << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        if (std::equal(png.begin() + at + 4, png.begin() + at + 8, "IDAT"))
            std::fill_n(scrambledPng.begin() + at + 8, length, 0xA5);
        // A chunk is its data plus 12 bytes: length, type and CRC, 4 each.
        at += 12 + length;
    }
    Bytes hugePng = png;
    // IHDR claims 100000 x 100000: refused from the header alone, nothing decoded.
    hugePng[16] = 0, hugePng[17] = 0x01, hugePng[18] = 0x86, hugePng[19] = 0xA0;
    // Width sits at bytes 16 to 19 and height at 20 to 23, big-endian: 0x000186A0 is 100000. The
    // header's CRC is left as it was, so the size must be what gets reported.
    hugePng[20] = 0, hugePng[21] = 0x01, hugePng[22] = 0x86, hugePng[23] = 0xA0;
    const std::string gif = "GIF89a\x01\x00\x01\x00";
    const std::string text = "just some text, not a picture";

    struct Case {
        const char* name;
        Bytes bytes;
        std::size_t maxPixels;
        std::optional<NetErrorKind> expected;
    };
    // The first two rows pin the cap as inclusive: 64 * 64 = 4096 pixels pass at a cap of 4096 and
    // fail at 4095.
    const Case cases[] = {
        {"png under the cap", png, 64 * 64, std::nullopt},
        {"png over the cap", png, 64 * 64 - 1, NetErrorKind::ImageTooLarge},
        {"jpeg over the cap", jpeg, 1000, NetErrorKind::ImageTooLarge},
        {"png header claims a huge picture", hugePng, 4096 * 4096, NetErrorKind::ImageTooLarge},
        {"text", Bytes(text.begin(), text.end()), 1000, NetErrorKind::NotImage},
        {"gif", Bytes(gif.begin(), gif.end()), 1000, NetErrorKind::NotImage},
        {"empty", Bytes{}, 1000, NetErrorKind::NotImage},
        {"png cut short", cutPng, 64 * 64, NetErrorKind::BadImage},
        {"png with garbage after its header", brokenPng, 64 * 64, NetErrorKind::BadImage},
        {"png with scrambled pixel data", scrambledPng, 64 * 64, NetErrorKind::BadImage},
        {"jpeg signature only", Bytes{0xFF, 0xD8, 0xFF, 0xE0}, 1000, NetErrorKind::BadImage},
    };
    for (const auto& c : cases) {
        auto result = rt::decodeImage(c.bytes, c.maxPixels);
        EXPECT_EQ(errorKindOf(result), c.expected) << c.name;
    }
}

using ImageDownloadTest = NetFixture;

TEST_F(ImageDownloadTest, DeliversDecodedPngAndJpeg) {
    server_.serve("/icon.png",
                  Fixture{.body = asText(encodePicture(5, 4, false)), .contentType = "image/png"});
    // Served under a misleading type and name: the bytes decide.
    server_.serve("/banner.png",
                  Fixture{.body = asText(encodePicture(7, 3, true)), .contentType = "text/plain"});
    std::vector<std::pair<int, int>> sizes;
    // The handles are kept because destroying a Download cancels its request.
    std::vector<rt::Download> downloads;
    for (const char* path : {"/icon.png", "/banner.png"})
        downloads.push_back(rt::Net::getImage(
            {.url = server_.url(path)},
            [&](const rt::Image& image) { sizes.emplace_back(image.width, image.height); },
            [&](const rt::NetError& e) { ADD_FAILURE() << e.message; }));
    ASSERT_TRUE(test::pumpNetUntil([&] { return sizes.size() == 2; }));
    // Delivered in the order they were asked for when they end in the same update; either order is fine.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{5, 4}, {7, 3}}));
}

TEST_F(ImageDownloadTest, FailuresAreErrorsWithALogLine) {
    server_.serve("/fake.png", Fixture{.body = "<html>not a picture</html>", .contentType = "image/png"});
    server_.serve("/big.png",
                  Fixture{.body = asText(encodePicture(64, 64, false)), .contentType = "image/png"});
    server_.serve("/wide.jpg",
                  Fixture{.body = asText(encodePicture(64, 64, true)), .contentType = "image/jpeg"});
    struct Case {
        const char* path;
        rt::NetLimits limits;
        NetErrorKind expected;
    };
    // maxBodyBytes limits the encoded bytes and maxImagePixels the decoded size: 64 x 64 = 4096
    // pixels exceed 32 * 32 = 1024. The last path was never served, so the server's error status
    // is what comes back.
    const Case cases[] = {
        {"/fake.png", {}, NetErrorKind::NotImage},
        {"/big.png", {.maxBodyBytes = 64}, NetErrorKind::TooLarge},
        {"/wide.jpg", {.maxImagePixels = 32 * 32}, NetErrorKind::ImageTooLarge},
        {"/missing.png", {}, NetErrorKind::Http},
    };
    for (const auto& c : cases) {
        // Cleared per case so that the count of one below belongs to this download alone.
        lines_.clear();
        std::optional<rt::NetError> error;
        bool gotImage = false;
        auto download = rt::Net::getImage(
            {.url = server_.url(c.path), .limits = c.limits}, [&](const rt::Image&) { gotImage = true; },
            [&](const rt::NetError& e) { error = e; });
        // Either callback ends the wait, so an unexpected image fails at the next assertion
        // instead of running into the pump's time limit.
        ASSERT_TRUE(test::pumpNetUntil([&] { return error || gotImage; })) << c.path;
        ASSERT_TRUE(error) << c.path;
        EXPECT_EQ(error->kind, c.expected) << c.path << ": " << error->message;
        EXPECT_EQ(error->url, server_.url(c.path));
        ASSERT_EQ(lines_.size(), 1u) << c.path;
        EXPECT_EQ(lines_[0], "[RUNTIME]: download failed " + server_.url(c.path) + ": " + error->message);
    }
}
