#pragma once
// What every framework clip offers its users: pointer input on or off, events fired by name with
// an optional parameter list, and listeners attached and removed by event name.
#include "omrik/wit/Params.h"

#include "runtime/events/EventDispatcher.h"

#include <optional>
#include <string_view>

namespace omrik::wit {

class ICoreClip {
  public:
    virtual ~ICoreClip() = default;

    // The clip and its children take pointer input, or let it through.
    virtual void setTouch(bool on) = 0;
    // A plain event without parameters; with them, a SpecialEvent carrying the list.
    virtual void fireEvent(std::string_view event, std::optional<Params> parameters = std::nullopt) = 0;
    // Returns the key that removeEvent takes.
    virtual rt::ListenerKey attachEvent(std::string_view event, rt::EventDispatcher::Handler fn) = 0;
    virtual rt::ListenerKey attachEvent(std::string_view event, rt::ListenerKey key,
                                        rt::EventDispatcher::Handler fn) = 0;
    virtual void removeEvent(std::string_view event, const rt::ListenerKey& key) = 0;
};

} // namespace omrik::wit
