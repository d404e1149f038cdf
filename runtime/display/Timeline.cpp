/*
 * Looks labels up in list order, so the first duplicate wins.
 */
#include "runtime/display/Timeline.h"

namespace rt {

int Timeline::frameOfLabel(std::string_view label) const {
    for (const auto& l : labels)
        if (l.name == label) return l.frame;
    return 0;
}

} // namespace rt
