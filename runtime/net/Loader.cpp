/*
 * Converts a decoded RGBA picture to ARGB pixels and adds it as a child once the download has
 * ended. load() begins with unload(), so at most one request and one picture of its own exist at a
 * time.
 */
#include "runtime/net/Loader.h"

namespace rt {

BitmapDataPtr toBitmapData(const Image& image) {
    auto data = std::make_shared<BitmapData>(image.width, image.height);
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* p = &image.pixels[i * 4];
        // Bytes R=0x11, G=0x22, B=0x33, A=0xFF become 0xFF112233.
        argb[i] = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    data->copyFrom(argb);
    return data;
}

void Loader::load(HttpRequest request, CompleteHandler onComplete, Net::ErrorHandler onError) {
    unload();
    // The download lives in this object and is cancelled with it, so `this` outlives both callbacks.
    download_ = Net::getImage(
        request,
        [this, onComplete = std::move(onComplete)](const Image& image) {
            content_ = make<Bitmap>(toBitmapData(image));
            addChild(content_);
            if (onComplete) onComplete();
        },
        [onError = std::move(onError)](const NetError& error) {
            if (onError) onError(error);
        });
}

void Loader::unload() {
    download_.cancel();
    if (content_) {
        // content_ still has to name the child here, so it is reset afterwards.
        removeChild(*content_);
        content_.reset();
    }
}

} // namespace rt
