#pragma once
// Small static helpers every screen uses: numbers out of instance names, random whole numbers,
// showing, hiding and placing display objects, pointer input switches, listener questions and links
// outside the game.
//
// Placing goes through the tweening library as zero-length tweens, so a placement takes x and y over
// from any tween of the object that is running at that moment (a running slide stops where it is).
// Random numbers come from rt::Random, the one seedable source of the program.
#include "runtime/display/DisplayObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace cls::utils {

class Use {
  public:
    Use() = delete;

    // Every ASCII digit of the text, in order, read as one number: "btn1_lvl0" is 10, "ok" is 0.
    static double getNumber(std::string_view text);
    // floor(r * (high - low + 1)) + low with r uniform in [0, 1): whole bounds give a whole number
    // from low to high, both included. Bounds that are not whole still step by 1 from low.
    static double randomRange(double low, double high);

    // Whether the object itself (not an ancestor) has a listener for the type.
    static bool checkEvent(const rt::DisplayObject& object, std::string_view type);

    static void hide(rt::DisplayObject& object);
    static void show(rt::DisplayObject& object);
    static void hideAll(const std::vector<rt::DisplayObjectPtr>& objects);
    static void showAll(const std::vector<rt::DisplayObjectPtr>& objects);

    // Shows the object and places it: at the target's x and y (the target's place in its own parent,
    // kept exactly), or without a target at (x, y) with fractions cut off.
    static void move(const rt::DisplayObjectPtr& object, const rt::DisplayObject* target = nullptr,
                     double x = 0, double y = 0);
    // Shows the object and places it over the target's origin in stage coordinates (the object is
    // expected to sit in a container placed like the stage); without a target as move does.
    static void moveLocalToGlobal(const rt::DisplayObjectPtr& object,
                                  const rt::DisplayObject* target = nullptr, double x = 0, double y = 0);
    // The stage position of the object's origin; also prints it to the debug output.
    static rt::Point getGlobalPos(const rt::DisplayObject& object);

    // children: whether the object's children take pointer input (containers only); self: whether
    // the object itself does. false, false lets the pointer through the object and all it holds.
    static void buttonStatus(rt::DisplayObject& object, bool children = true, bool self = true);

    // Opens a web or store address outside the game through the runtime's link service. A refusal
    // is logged as one "[LINK]: [ERROR]: ..." line and otherwise ignored.
    static void gotoLink(std::string_view address, std::string_view window = "_blank");
};

} // namespace cls::utils
