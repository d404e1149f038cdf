#pragma once
// A display object that shows a picture from the network: placed at once, empty until the picture
// has arrived, then holding it as a Bitmap at (0, 0) at the picture's own size.
//
// The download belongs to the loader: unload() or destroying the loader cancels it, and then no
// callback runs. Loading again replaces the picture (and cancels one on its way). Pictures obey
// the request's limits (Net's defaults: bytes and pixels capped).
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/net/Net.h"

#include <functional>

namespace rt {

class Loader : public Container {
  public:
    using CompleteHandler = std::function<void()>;

    // Both handlers are optional; exactly one runs, after the picture is in place or has failed.
    void load(HttpRequest request, CompleteHandler onComplete = {}, Net::ErrorHandler onError = {});
    // Cancels a picture on its way and takes away the one shown.
    void unload();

    bool isLoading() const { return download_.isPending(); }
    // The picture shown, or null.
    const BitmapPtr& content() const { return content_; }

  private:
    Download download_;
    BitmapPtr content_;
};

using LoaderPtr = std::shared_ptr<Loader>;

// A decoded picture as display pixels (0xAARRGGBB).
BitmapDataPtr toBitmapData(const Image& image);

} // namespace rt
