/*
 * Turns PNG or JPEG bytes held in memory into tightly packed RGBA pixels: a stream over the bytes,
 * the loader for the format, a conversion, then a copy by rows. A step that fails leaves through
 * one lambda, which passes on SDL's error text.
 */
#include "runtime/net/sdl/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <memory>

namespace rt::sdl {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

std::optional<Image> decodeRgba8(std::span<const std::uint8_t> bytes, ImageFormat format,
                                 std::string* whyNot) {
    auto fail = [whyNot] {
        if (whyNot) *whyNot = SDL_GetError();
        return std::nullopt;
    };
    if (bytes.size() > std::size_t(INT32_MAX)) return fail();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return fail();
    SurfacePtr decoded(format == ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw));
    // The loaders leave the stream open, so it is closed here whether or not decoding worked; the
    // surface has its own pixels.
    SDL_RWclose(rw);
    if (!decoded) return fail();

    // RGBA32 names the byte order in memory (R first) on every platform.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return fail();

    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t rowBytes = std::size_t(rgba->w) * 4;
    image.pixels.resize(rowBytes * std::size_t(rgba->h));
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // SDL may pad rows, so pitch can exceed rowBytes. Copying row by row drops the padding: a
    // width of 3 gives 12 bytes a row.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixels.data() + std::size_t(y) * rowBytes, src + std::size_t(y) * rgba->pitch,
                    rowBytes);
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return image;
}

} // namespace rt::sdl
