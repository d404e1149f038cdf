#include "omrik/force/base/Background.h"

#include "omrik/force/events/SpecialEvent.h"

#include <algorithm>

namespace omrik::force::base {

void Background::resize() {
    auto p = pillar();
    if (constantProportions) {
        double r = static_cast<int>(std::max(p->ratioX, p->ratioY) * 100) / 100.0;
        setScaleX(r * baseScaleX);
        setScaleY(r * baseScaleY);
        return;
    }
    // The engraved size is already the drawn size, base scale included.
    setWidth(baseWidth * p->ratioX);
    setHeight(baseHeight * p->ratioY);
    events::SpecialEvent resized{std::string(EVENT_RESIZE), ResizeRatios{p->ratioX, p->ratioY}};
    dispatchEvent(resized);
}

} // namespace omrik::force::base
