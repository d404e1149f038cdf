#pragma once
// Play scripts that play the game's levels, for any test that plays them: `screen` is the level's
// class name ("Level2Screen"), so the paths reach it wherever it is shown, alone on the stage or
// on the game's screen manager. The pieces of a level start where the one before them ends.
#include "cls/ScreenManager.h"
#include "cls/screens/Level2Screen.h"
#include "cls/screens/Level6Screen.h"
#include "cls/screens/Level7Screen.h"
#include "cls/screens/WeighingScreen.h"

#include <memory>
#include <string>
#include <utility>

namespace testsupport {

inline std::string pathIn(const std::string& screen, const std::string& path) { return screen + ":" + path; }

// ---- the weighing levels (1 and 5) ----

// From the start to the receipt on the bag, the product `wanted` picked, weighed and paid for.
inline std::string weighingScript(const std::string& screen, int wanted) {
    const std::string s = screen + ":";
    const std::string w = std::to_string(wanted);
    std::string script = "wait 4200\n";
    if (wanted > 9) script += "tap " + s + "next\nwait 4200\n";
    script += "press " + s + "bg.item" + w + "\nmove " + s + "punga.hitZone\nrelease\nwait 3200\n";
    script += "press " + s + "punga_plina\nrelease\nwait 4700\n";
    script += "press " + s + "punga_plina\nmove " + s + "prompt_cantar.cantar.hitZone\nrelease\n";
    if (wanted > 9) script += "tap " + s + "prompt_cantar.next\n";
    script += "tap " + s + "prompt_cantar.btn" + w + "\nwait 1200\n";
    script += "press " + s + "prompt_cantar.cantar.chitanta\nmove " + s + "punga_plina.hitZone\nrelease";
    return script;
}

// ---- the toy aisle (level 2) ----

// The card has arrived (1 s) and the wanted toy is tapped.
inline std::string pickToyScript(const std::string& screen, int toy) {
    return "wait 1100\ntap " + pathIn(screen, "item" + std::to_string(toy)) + "\n";
}
// From the pick to the close-up grown (3 s), its tap, and the tray in (1 s + 1 s).
inline std::string trayScript(const std::string& screen) {
    return "wait 3100\ntap " + pathIn(screen, "prompt_toys.toys") + "\nwait 2100\n";
}
// Part p from the tray onto its own shadow.
inline std::string placeScript(const std::string& screen, int p) {
    const std::string n = std::to_string(p);
    return "tap " + pathIn(screen, "prompt_toys.slider.part" + n) + "\nmove " +
           pathIn(screen, "prompt_toys.toys.shadow" + n) + "\n";
}
// From its start to its completion under way: a toy of 1 to 7 rebuilt from its six parts, a whole
// toy's close-up tapped 4 s after the pick.
inline std::string toyAisleScript(const std::string& screen, int toy) {
    std::string script = pickToyScript(screen, toy);
    if (toy > 7) return script + "wait 4000\ntap " + pathIn(screen, "prompt_toys.toys") + "\n";
    script += trayScript(screen);
    for (int p = 1; p <= 6; ++p) script += placeScript(screen, p);
    return script;
}

// ---- the burger counter (level 3) ----

// From the start to the first plate waiting: the bun listens from 1.5 s and opens for 2 s, and the
// first plate comes in 2 s.
inline std::string openBunScript(const std::string& screen) {
    return "wait 1600\ntap " + pathIn(screen, "burger") + "\nwait 4100\n";
}
// Every one of the `pieces` pieces on the plate onto the burger, then the emptied plate's tap; the
// next plate is waiting afterwards.
inline std::string ingredientScript(const std::string& screen, int pieces) {
    std::string script;
    for (int m = 1; m <= pieces; ++m)
        script += "tap " + pathIn(screen, "plate") + "\nmove " + pathIn(screen, "burger.hitZone") + "\n";
    return script + "tap " + pathIn(screen, "plate") + "\nwait 2100\n";
}
// Each sauce tapped and played to its end (the sauces are shorter than 3 s).
inline std::string saucesScript(const std::string& screen) {
    return "tap " + pathIn(screen, "ketchup") + "\nwait 3000\ntap " + pathIn(screen, "mustar") +
           "\nwait 3000\n";
}
// From its start to the closing tap: nine plates of 3, 3, 1, 1, 1, 2, 2, 1 and 4 pieces.
inline std::string burgerScript(const std::string& screen) {
    std::string script = openBunScript(screen);
    for (int pieces : {3, 3, 1, 1, 1, 2, 2, 1, 4}) script += ingredientScript(screen, pieces);
    return script + saucesScript(screen) + "tap " + pathIn(screen, "burger") + "\n";
}

// ---- the find levels (6 and 7), the dress-up (10) and the make-over (11) ----

// The walk (and level 6's doors), a wrong item, the wanted one carried to the shopper.
inline std::string findItemScript(const std::string& screen, bool doors, int wanted) {
    std::string script = "wait 4200\n";
    if (doors) script += "tap " + pathIn(screen, "door2") + "\ntap " + pathIn(screen, "door1") + "\n";
    script += "tap " + pathIn(screen, "item" + std::to_string(wanted == 1 ? 2 : 1)) + "\n";
    script += "press " + pathIn(screen, "item" + std::to_string(wanted)) + "\nmove 640 400\nrelease\nmove " +
              pathIn(screen, "character") + "\nwait 3200\n";
    return script;
}
// A wrong dress, the right one, its wrong partner (the undo), the right dress again, then the
// slippers and the hat; each try is over 4 s after its tap.
inline std::string dressUpScript(const std::string& screen) {
    std::string script = "wait 5100\n";
    for (int garment : {1, 2, 1, 2, 4, 6})
        script += "tap " + pathIn(screen, "item" + std::to_string(garment)) + "\nwait 4000\n";
    return script;
}
// Hair, hair again with another option, then lips, eyes and accessories, each closed.
inline std::string makeOverScript(const std::string& screen) {
    std::string script = "wait 4100\n";
    for (auto [c, o] : {std::pair{1, 2}, {1, 3}, {2, 1}, {3, 4}, {4, 2}})
        script += "tap " + pathIn(screen, "btn" + std::to_string(c)) + "\nwait 3600\ntap " +
                  pathIn(screen, "item" + std::to_string(c) + "btn" + std::to_string(o)) + "\ntap " +
                  pathIn(screen, "close_btn") + "\nwait 4100\n";
    return script;
}

// ---- any listed level ----

// The product a level open on the screen manager asks for (0 when it is not open).
template <class L> int wantedBy(const cls::ScreenManager& screens, int n) {
    auto level = std::dynamic_pointer_cast<L>(screens._levelScreens.at(static_cast<std::size_t>(n)));
    return level ? level->requiredItem() : 0;
}

// The lines that play listed level n, open on the game's screen manager, from its start to its
// completion; empty for a level no script plays.
inline std::string levelScript(const cls::ScreenManager& screens, int n) {
    const std::string screen = "Level" + std::to_string(n) + "Screen";
    switch (n) {
    case 1:
    case 5:
        return weighingScript(screen, wantedBy<cls::screens::WeighingScreen>(screens, n));
    case 2:
        return toyAisleScript(screen, wantedBy<cls::screens::Level2Screen>(screens, 2));
    case 3:
        return burgerScript(screen);
    case 6:
        return findItemScript(screen, true, wantedBy<cls::screens::Level6Screen>(screens, 6));
    case 7:
        return findItemScript(screen, false, wantedBy<cls::screens::Level7Screen>(screens, 7));
    case 10:
        return dressUpScript(screen);
    case 11:
        return makeOverScript(screen);
    default:
        return {};
    }
}

} // namespace testsupport
