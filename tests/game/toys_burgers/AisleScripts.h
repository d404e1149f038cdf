#pragma once
// Play scripts of the toy aisle and the burger counter, piece by piece and whole, for any test
// that plays them: `screen` is the level's class name ("Level2Screen"), so the paths reach it
// wherever it is shown. Each piece starts where the one before it ends.
#include <string>

namespace aisletest {

inline std::string toyPath(const std::string& screen, const std::string& path) { return screen + ":" + path; }

// The card has arrived (1 s) and the wanted toy is tapped.
inline std::string pickToyScript(const std::string& screen, int toy) {
    return "wait 1100\ntap " + toyPath(screen, "item" + std::to_string(toy)) + "\n";
}
// From the pick to the close-up grown (3 s), its tap, and the tray in (1 s + 1 s).
inline std::string trayScript(const std::string& screen) {
    return "wait 3100\ntap " + toyPath(screen, "prompt_toys.toys") + "\nwait 2100\n";
}
// Part p from the tray onto its own shadow.
inline std::string placeScript(const std::string& screen, int p) {
    const std::string n = std::to_string(p);
    return "tap " + toyPath(screen, "prompt_toys.slider.part" + n) + "\nmove " +
           toyPath(screen, "prompt_toys.toys.shadow" + n) + "\n";
}
// The toy aisle from its start to its completion under way: a toy of 1 to 7 rebuilt from its six
// parts, a whole toy's close-up tapped 4 s after the pick.
inline std::string toyAisleScript(const std::string& screen, int toy) {
    std::string script = pickToyScript(screen, toy);
    if (toy > 7) return script + "wait 4000\ntap " + toyPath(screen, "prompt_toys.toys") + "\n";
    script += trayScript(screen);
    for (int p = 1; p <= 6; ++p) script += placeScript(screen, p);
    return script;
}

// From the start to the first plate waiting: the bun listens from 1.5 s and opens for 2 s, and the
// first plate comes in 2 s.
inline std::string openBunScript(const std::string& screen) {
    return "wait 1600\ntap " + toyPath(screen, "burger") + "\nwait 4100\n";
}
// Every one of the `pieces` pieces on the plate onto the burger, then the emptied plate's tap; the
// next plate is waiting afterwards.
inline std::string ingredientScript(const std::string& screen, int pieces) {
    std::string script;
    for (int m = 1; m <= pieces; ++m)
        script += "tap " + toyPath(screen, "plate") + "\nmove " + toyPath(screen, "burger.hitZone") + "\n";
    return script + "tap " + toyPath(screen, "plate") + "\nwait 2100\n";
}
// Each sauce tapped and played to its end (the sauces are shorter than 3 s).
inline std::string saucesScript(const std::string& screen) {
    return "tap " + toyPath(screen, "ketchup") + "\nwait 3000\ntap " + toyPath(screen, "mustar") +
           "\nwait 3000\n";
}
// The burger counter from its start to the closing tap: nine plates of 3, 3, 1, 1, 1, 2, 2, 1 and 4
// pieces.
inline std::string burgerScript(const std::string& screen) {
    std::string script = openBunScript(screen);
    for (int pieces : {3, 3, 1, 1, 1, 2, 2, 1, 4}) script += ingredientScript(screen, pieces);
    return script + saucesScript(screen) + "tap " + toyPath(screen, "burger") + "\n";
}

} // namespace aisletest
