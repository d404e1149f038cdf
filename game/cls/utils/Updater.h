#pragma once
// The update notice: a picture of the new version over the whole stage, its title and two message
// lines, and two buttons. Yes (or a tap on the picture) opens this game's page in the store; no
// closes it. It shows once its picture has arrived, and not at all when the picture fails.
#include "runtime/display/MovieClip.h"
#include "runtime/events/Connection.h"
#include "runtime/net/Loader.h"

#include <string>

namespace cls::utils {

class Updater {
  public:
    Updater() = delete;

    static constexpr const char* kSymbol = "updaterHolder";

    static void load(const std::string& link);
    static void show();
    // The notice and its picture gone, as after a fresh launch.
    static void reset();

    static const rt::MovieClipPtr& holder() { return updaterHolder_; }

  private:
    static void close(bool accepted);

    inline static rt::MovieClipPtr updaterHolder_;
    inline static rt::LoaderPtr loader_;
    inline static std::string request_;
    inline static rt::ConnectionBag clicks_;
};

} // namespace cls::utils
