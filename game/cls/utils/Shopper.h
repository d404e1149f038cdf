#pragma once
// The shopper as the hub and the levels draw it: the clip `character`, on frame 1 walking
// empty-handed (its legs in `walk.legs`), 2 standing, 3 with the basket (`cos`), 4 with the cart
// (`cart`). A carrier holds its own `legs`, the basket `cos` (its `up` and `down` in the chosen
// colour, its goods in `items`) and, on the cart, the wheels `roata1` to `roata4`. Any part may be
// missing; the shopper then does without it. A light handle over the clip, made where it is used.
#include "runtime/display/MovieClip.h"

namespace cls::utils {

class Shopper {
  public:
    // What Repository::selectedItem holds, as a carrier: 1 the basket, 2 the cart, 0 none yet.
    static int carrierOf(double selectedItem);

    explicit Shopper(rt::MovieClipPtr character) : character_(std::move(character)) {}

    // The empty-handed walk: the legs play, or stop on their first frame.
    void walk() const;
    void halt() const;

    // Frame 2 + carrier: standing with it (frame 2 alone for none).
    void carry(int carrier) const;
    rt::MovieClipPtr holder(int carrier) const;
    rt::MovieClipPtr basket(int carrier) const;
    // The carrier on the move: its legs, basket, goods and wheels play, or stop on frame 1.
    void roll(int carrier) const;
    void stopRolling(int carrier) const;
    // The basket's colours (the frames of `up`), and the basket shown in one of them.
    int colours(int carrier) const;
    void paint(int carrier, int colour) const;
    // As the levels that show the shopper start: standing with the chosen carrier (Repository's
    // selectedItem) in the chosen colour (selectedItemColor), its goods hidden. Before level 0's
    // choice there is no carrier and the art is left as it is; a colour out of range is not painted.
    void dress(double selectedItem, double selectedItemColor) const;

  private:
    rt::MovieClipPtr legs() const;
    template <class Fn> void eachRollingPart(int carrier, Fn fn) const;

    rt::MovieClipPtr character_;
};

} // namespace cls::utils
