/*
 * Puts the framework's event and teardown operations on top of the recording clip. attachEvent and
 * removeEvent pass straight to the recorded add and the remove, so the caller keeps the returned
 * key to take a listener off.
 */
#include "omrik/force/gist/CoreMovieClip.h"

#include "omrik/force/events/SpecialEvent.h"

namespace omrik::force::gist {

void CoreMovieClip::setTouch(bool on) {
    setMouseEnabled(on);
    setMouseChildren(on);
}

void CoreMovieClip::fireEvent(std::string_view event, std::optional<wit::Params> parameters) {
    // Only an absent list gives a plain event; an empty Params still goes out as a SpecialEvent.
    if (!parameters) {
        rt::Event plain{std::string(event)};
        dispatchEvent(plain);
        return;
    }
    events::SpecialEvent special{std::string(event), std::move(*parameters)};
    dispatchEvent(special);
}

rt::ListenerKey CoreMovieClip::attachEvent(std::string_view event, Handler fn) {
    return addEventListener(event, std::move(fn));
}

rt::ListenerKey CoreMovieClip::attachEvent(std::string_view event, rt::ListenerKey key, Handler fn) {
    return addEventListener(event, std::move(key), std::move(fn));
}

void CoreMovieClip::removeEvent(std::string_view event, const rt::ListenerKey& key) {
    removeEventListener(event, key);
}

void CoreMovieClip::destroy() {
    auto keep = weak_from_this().lock(); // the parent may hold the last reference
    removeAllEventListeners();
    clearChildrenEvents();
    // Leaving comes last, so the clip's recorded listeners no longer hear the removal.
    if (parent()) parent()->removeChild(*this);
}

} // namespace omrik::force::gist
