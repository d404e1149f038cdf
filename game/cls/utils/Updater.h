#pragma once
// The update notice: the maker's picture, the published name and two message lines over a
// background of the maker's colour, with a button to the game's store page and one to decline. It
// shows only once its picture has arrived, and never writes to the log.
#include "runtime/display/MovieClip.h"

#include <string>

namespace cls::utils {

class Updater {
  public:
    // Loads the notice's picture and shows the notice once it has arrived.
    static void load(const std::string& link);
    // Builds the notice from the remote configuration's fields and the loaded picture, on top of
    // everything on the stage.
    static void show();

    // The notice while it is shown, else null.
    static const rt::MovieClipPtr& updaterHolder();
    // Takes away a notice, its picture and a picture on its way (a fresh start for tests).
    static void reset();

  private:
    static void close(bool accepted);
};

} // namespace cls::utils
