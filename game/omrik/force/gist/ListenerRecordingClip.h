#pragma once
// A clip that records the listeners added to it, and those it is told about on other objects, so
// that one call takes them all off again. CoreMovieClip and the kit's reduced copy stand on it.
//
// Recording: every listener that joins the clip is recorded, with its connection, and its record
// goes when it leaves, whatever reference the add or the removal went through (the dispatcher
// tells the clip: listenerAdded, listenerRemoved), so no listener on the clip escapes the record.
// addEventListener returns the listener's key, which removeEventListener takes.
//
// Lifetime: records hold their targets weakly. A record whose object has gone is dropped with a
// debug line when the records are cleared. When the clip dies, the listeners it recorded on other
// objects still alive are taken off, so a handler that points back at the clip never outlives it.
#include "omrik/force/base/EventBase.h"

#include "runtime/display/MovieClip.h"

#include <string_view>
#include <vector>

namespace omrik::force::gist {

class ListenerRecordingClip : public rt::MovieClip {
  public:
    ListenerRecordingClip() = default;
    ~ListenerRecordingClip() override;

    // The dispatcher's add (recorded as every add is), returning the key the listener is under.
    rt::ListenerKey addEventListener(std::string_view type, rt::ListenerKey key, Handler handler,
                                     rt::ListenOptions options = {});
    rt::ListenerKey addEventListener(std::string_view type, Handler handler, rt::ListenOptions options = {});
    using rt::MovieClip::removeEventListener;

    // Records a listener the caller registered itself on another object; registers nothing.
    void enlistEvent(const std::shared_ptr<rt::EventDispatcher>& target, std::string_view type,
                     rt::ListenerKey listener, bool useCapture = false, int priority = 0,
                     bool useWeakReference = false);
    // The same, by the connection its registration returned:
    //   clip.enlistEvent(button, "click", button->addEventListener("click", onClick));
    void enlistEvent(const std::shared_ptr<rt::EventDispatcher>& target, std::string_view type,
                     rt::Connection connection, bool useWeakReference = false);
    // Takes a listener recorded by key on another object off that object, and its records with it,
    // so records do not pile up for listeners that come and go. False when it was not recorded.
    bool removeEnlistedEvent(rt::EventDispatcher& target, std::string_view type, const rt::ListenerKey& key,
                             bool useCapture = false);

    // Takes every recorded listener off its target, in record order; the records are empty after.
    void removeAllEventListeners();
    // Every child goes; a recording child of this clip's kind first loses its recorded listeners.
    void clearChildren();
    // Recording children of this clip's kind lose their recorded listeners; the children stay.
    void clearChildrenEvents();

    const std::vector<base::EventBase>& eventList() const { return eventList_; }

  protected:
    // The child as a clip of this clip's own kind, or null: CoreMovieClips clear CoreMovieClips,
    // the kit's clips clear the kit's.
    virtual ListenerRecordingClip* kin(rt::DisplayObject& child) const = 0;

    void listenerAdded(std::string_view type, const rt::ListenerKey& key, const rt::ListenOptions& options,
                       rt::Connection connection) override;
    void listenerRemoved(std::string_view type, const rt::ListenerKey& key, bool capture) override;

  private:
    void takeOff(base::EventBase& record);

    std::vector<base::EventBase> eventList_;
};

} // namespace omrik::force::gist
