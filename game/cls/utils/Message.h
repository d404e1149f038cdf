#pragma once
// A message box on the stage, above everything else: the library clip "messageHolder" with `bg`,
// `titleTxt` and `messageTxt`. At most one is open; a tap anywhere on it, a newer box or its own
// time (a delayed call of the tween engine, so a screen's stop-all cancels it) closes it.
#include "runtime/display/MovieClip.h"
#include "runtime/tween/TweenHandle.h"

#include <optional>
#include <string>

namespace cls::utils {

class Message {
  public:
    Message() = delete;

    static constexpr const char* kSymbol = "messageHolder";
    // How far the text moves up when there is no title, pixels.
    static constexpr double kNoTitleShift = 80;

    // Without a title the title field is hidden and the text moves up; an empty title is a title.
    static void show(const std::string& message, std::optional<std::string> title = std::nullopt,
                     bool background = true, double seconds = 5);
    static void destroy();
    // Forgets the box as a fresh launch has it, without closing or logging (see GameStatics).
    static void reset();

    // The open box, or null.
    static const rt::MovieClipPtr& box() { return box_; }

  private:
    inline static rt::MovieClipPtr box_;
    inline static rt::TweenHandle autoClose_;
};

} // namespace cls::utils
