/*
 * Runs a play script line by line against the engine. runFile reads the text, runText strips,
 * numbers and reports the lines, and runLine carries out one command: it queues input and steps
 * frames, or hands over to Monkey or HintPlayer. Objects are named by paths that resolve looks up
 * in the shown scopes. A command that fails fills `error` and ends the script; a doubtful one
 * fills `warning` and goes on. A log tap collects lines for as long as the runner lives, which is
 * what expect-log looks in.
 */
#include "runtime/testing/ScriptRunner.h"

#include "runtime/app/StopSignals.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/RegularFile.h"
#include "runtime/display/Container.h"
#include "runtime/display/MovieClip.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace rt {
namespace {

// "a.b" gives two parts and an empty text gives none, which resolve relies on to refuse it. A
// doubled dot gives an empty part between the others, while a dot at the end adds nothing.
std::vector<std::string> splitDots(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '.')) parts.push_back(part);
    return parts;
}

// Each part must name a direct child of the object before it. A missing child, or a part below
// something that is no container, ends the walk with null; with no parts left to take, `from`
// itself comes back.
DisplayObjectPtr walk(DisplayObjectPtr from, const std::vector<std::string>& parts, std::size_t start) {
    for (std::size_t i = start; i < parts.size() && from; ++i) {
        auto* c = dynamic_cast<Container*>(from.get());
        from = c ? c->getChildByName(parts[i]) : nullptr;
    }
    return from;
}

// Breadth-first: the shallowest object with the name.
DisplayObjectPtr findByName(const DisplayObjectPtr& root, const std::string& name) {
    // Children are compared when their parent is taken from the queue, so the root's own name is
    // never looked at. Among objects of equal depth the one queued first wins.
    std::deque<DisplayObjectPtr> queue{root};
    while (!queue.empty()) {
        auto d = queue.front();
        queue.pop_front();
        if (auto* c = dynamic_cast<Container*>(d.get()))
            for (auto& child : c->children()) {
                if (child->name() == name) return child;
                queue.push_back(child);
            }
    }
    return nullptr;
}

std::string fmt(double v) {
    char buf[32];
    // Two decimals at most, and %g drops the zeros at the end: 3.14159 becomes 3.14 and 2.0
    // becomes 2. It also keeps six significant digits, so 12345.67 is written as 12345.7.
    std::snprintf(buf, sizeof buf, "%g", std::round(v * 100) / 100);
    return buf;
}

// One line for each object, two spaces deeper than its parent and directly followed by its
// children. Hidden objects are listed too, and a scale or alpha of 1 is left out.
void dumpInto(const DisplayObject& d, int depth, std::vector<std::string>& out) {
    std::string line(depth * 2, ' ');
    line += d.name().empty() ? "(unnamed)" : d.name();
    if (auto* clip = dynamic_cast<const MovieClip*>(&d)) {
        line += " frame=" + std::to_string(clip->currentFrame()) + "/" + std::to_string(clip->totalFrames());
        if (!clip->currentLabel().empty()) line += " label=" + clip->currentLabel();
    }
    line += d.visible() ? " visible" : " hidden";
    line += " x=" + fmt(d.x()) + " y=" + fmt(d.y());
    if (d.scaleX() != 1 || d.scaleY() != 1) line += " scale=" + fmt(d.scaleX()) + "," + fmt(d.scaleY());
    if (d.alpha() != 1) line += " alpha=" + fmt(d.alpha());
    out.push_back(line);
    if (auto* c = dynamic_cast<const Container*>(&d))
        for (auto& child : c->children()) dumpInto(*child, depth + 1, out);
}

// Error lines quote what the script said: control characters and bytes outside printable ASCII
// are written as \xNN, so a script cannot forge or garble log lines.
std::string printable(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    // The bytes must be unsigned: a negative char would fail the range test rightly but then give
    // a negative index into the digits. The backslash is escaped as well, so an escape typed in
    // the script cannot be mistaken for one written here: a line feed becomes \x0a, a typed
    // backslash \x5c.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// "TitleScreen.play_btn": the names from below the stage down to the object.
std::string describe(const DisplayObject& d) {
    std::string path;
    // Stops at the object without a parent, so the stage is not part of the path, and asking for
    // the stage itself leaves the path empty.
    for (const DisplayObject* o = &d; o && o->parent(); o = o->parent())
        path = (o->name().empty() ? std::string("(unnamed)") : o->name()) + (path.empty() ? "" : ".") + path;
    return path.empty() ? "the stage" : path;
}

// Plain decimal digits only, at most `max`: "nan", "1e15", "2.7", "0x10" and "-1" are refused
// rather than read as something else.
bool wholeNumber(const std::string& text, std::uint64_t max, std::uint64_t& out) {
    // The largest 64-bit number has 20 digits, so longer texts are refused at once, even if they
    // are mostly leading zeros.
    if (text.empty() || text.size() > 20) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so `out` can neither pass `max` nor wrap. With a max of 100,
        // "100" arrives here with 10 and digit 0, and 10 is not above 10; "101" compares 10 with
        // 99 / 10 = 9 and is refused. `max` must be at least 9, or the subtraction itself could
        // wrap.
        if (out > (max - digit) / 10) return false;
        out = out * 10 + digit;
    }
    return true;
}

} // namespace

ScriptRunner::ScriptRunner(Engine& engine) : engine_(engine) {
    // lines_ is a short history that drops its oldest entry, while seen_ is not trimmed, so
    // expect-log also finds lines from long ago. Lines logged before the runner was made are in
    // neither.
    tapId_ = Log::addTap([this](std::string_view line) {
        lines_.emplace_back(line);
        if (lines_.size() > kKeptLines) lines_.pop_front();
        seen_.emplace(line);
    });
}

ScriptRunner::~ScriptRunner() { Log::removeTap(tapId_); }

// Turns "Class:path" or a bare path into an object. Null means not found, and `why`, if given,
// then holds the reason for the script's error line.
DisplayObjectPtr ScriptRunner::resolve(const std::string& spec, std::string* why) const {
    std::vector<ScriptScope> scopes =
        scopes_ ? scopes_() : std::vector<ScriptScope>{{"Stage", engine_.stagePtr()}};
    std::string path = spec;
    std::string cls;
    // The first colon splits the class from the path: "TitleScreen:menu.play_btn" looks for
    // menu.play_btn only in scopes of class TitleScreen.
    if (auto colon = spec.find(':'); colon != std::string::npos) {
        cls = spec.substr(0, colon);
        path = spec.substr(colon + 1);
        std::erase_if(scopes, [&](const ScriptScope& s) { return s.className != cls; });
        if (scopes.empty()) {
            if (why) *why = "no screen or dialog of class '" + cls + "' is shown";
            return nullptr;
        }
    }
    auto parts = splitDots(path);
    if (parts.empty()) {
        if (why) *why = "empty path";
        return nullptr;
    }
    for (const auto& scope : scopes) {
        // The exact path from the scope's root is tried first, so a full path cannot be caught by
        // a deeper object of the same name.
        if (auto found = walk(scope.root, parts, 0)) return found;
        // Otherwise the first part may lie anywhere below the root, but the rest must again be
        // direct children. Only the shallowest object with that first name is tried: if the rest
        // is not below it, another one deeper down is not looked for.
        if (auto first = findByName(scope.root, parts[0]))
            if (auto found = walk(first, parts, 1)) return found;
        if (!cls.empty() || scopes_) break; // only the topmost scope, unless named
    }
    if (why) {
        std::string names;
        for (const auto& s : scopes) names += (names.empty() ? "" : ", ") + s.className;
        *why = "no object at path '" + spec + "' (looked in " + names + ")";
    }
    return nullptr;
}

std::vector<std::string> ScriptRunner::dumpTree(const DisplayObject& root) {
    std::vector<std::string> out;
    dumpInto(root, 0, out);
    return out;
}

// An empty result means the pointer reaches the wanted object; otherwise it names what would take
// the press, or says "nothing" if the hit test finds no object.
std::string ScriptRunner::missedBy(const DisplayObject& wanted, Point at) const {
    DisplayObject* hit = engine_.stage().hitTarget(at);
    if (!hit) return "nothing";
    // Taken when the hit lies inside the object, or the object is a part (a shape, say) that
    // passes its hits up to the container that was hit.
    for (const DisplayObject* d = hit; d; d = d->parent())
        if (d == &wanted) return {};
    // The stage is left out because it is above every shown object: counting it would make each
    // press that falls through to the stage look like a success.
    for (const DisplayObject* d = &wanted; d; d = d->parent())
        if (d == hit && hit != &engine_.stage()) return {};
    return describe(*hit);
}

Point ScriptRunner::centreOf(const DisplayObject& d) const {
    Rect r = d.getBounds();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Ends early on a stop signal and does not say so; runText looks at the signal after each line.
void ScriptRunner::runFrames(int n) {
    for (int i = 0; i < n && engine_.stopSignal() == 0; ++i) engine_.frame(engine_.frameMs());
}

bool ScriptRunner::runText(const std::string& text, const std::string& sourceName) {
    std::stringstream ss(text);
    std::string line;
    int number = 0;
    while (std::getline(ss, line)) {
        ++number;
        auto first = line.find_first_not_of(" \t\r");
        // Empty lines and comments are skipped after counting, so the numbers in messages match
        // the script's text.
        if (first == std::string::npos || line[first] == '#') continue;
        line = line.substr(first);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        std::string error, warning;
        bool ok = runLine(line, error, warning);
        const std::string where = printable(sourceName) + ":" + std::to_string(number) + ": ";
        if (!warning.empty()) Log::line("[SCRIPT]: warning: " + where + printable(warning));
        // Looked at before `ok`: a line cut short may have failed only because of the stop, or may
        // report success, as runMonkey does. Either way the script counts as not finished.
        if (engine_.stopSignal() != 0) {
            Log::line("[SCRIPT]: error: " + where + "stopped by " + StopSignals::name(engine_.stopSignal()) +
                      " before the script ended");
            return false;
        }
        if (!ok) {
            Log::line("[SCRIPT]: error: " + where + printable(error));
            return false;
        }
    }
    return true;
}

bool ScriptRunner::runFile(const std::string& path) {
    // Only a regular file: a FIFO would block the open, a device (/dev/zero) never ends.
    RegularFileRead read = readRegularFile(path, kMaxScriptBytes);
    if (!read.ok()) {
        // The shift turns bytes into MiB: 4194304 would be shown as 4.
        std::string why = read.tooLarge ? "it is larger than the " + std::to_string(kMaxScriptBytes >> 20) +
                                              " MiB a script may be"
                          : read.kind == "a folder" ? "it is a folder"
                                                    : read.whyNot();
        Log::line("[SCRIPT]: error: cannot read script '" + printable(path) + "': " + why);
        return false;
    }
    return runText(read.text, path);
}

bool ScriptRunner::runLine(const std::string& line, std::string& error, std::string& warning) {
    // Only the first space splits, and everything after it is the argument, inner spaces included.
    // So "wait  5" with two spaces passes " 5" on, which wholeNumber refuses. Without a space,
    // substr takes the whole line as the command.
    auto space = line.find(' ');
    std::string cmd = line.substr(0, space);
    std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
    auto whole = [&](std::uint64_t max, std::uint64_t& out) { return wholeNumber(arg, max, out); };
    DisplayObjectPtr aimed;
    // Finds the object named by the argument and sets `at` to its centre. `aimed` stays set
    // afterwards, since tap and press still need the object to see whether the pointer reaches it;
    // on failure `error` is already filled.
    auto target = [&](Point& at) {
        std::string why;
        aimed = resolve(arg, &why);
        if (!aimed) {
            error = why;
            return false;
        }
        at = centreOf(*aimed);
        return true;
    };
    using K = InputEvent::Kind;
    if (cmd == "wait") {
        std::uint64_t ms;
        // The assignment binds tighter than the comma, so such a return sets `error` and then
        // returns false; the other commands below use the same form.
        if (!whole(kMaxWaitMs, ms))
            return error = "wait needs whole milliseconds from 0 to " + std::to_string(kMaxWaitMs) +
                           ", got '" + arg + "'",
                   false;
        // Rounded up, so a wait is never shorter than asked: 50 ms at 40 ms a frame is 1.25, so 2
        // frames. The small subtraction takes off rounding noise: a quotient of 30.000000000000004
        // stays 30 frames and does not become 31.
        runFrames(static_cast<int>(std::ceil(static_cast<double>(ms) / engine_.frameMs() - 1e-9)));
    } else if (cmd == "frames") {
        std::uint64_t n;
        if (!whole(kMaxFrames, n))
            return error = "frames needs a whole count from 0 to " + std::to_string(kMaxFrames) + ", got '" +
                           arg + "'",
                   false;
        runFrames(static_cast<int>(n));
    } else if (cmd == "press" && arg.empty()) {
        // Where the pointer is, so that `move X Y` then `press` drags from a point.
        engine_.queueInput({K::PointerDown, engine_.pointer().position()});
        runFrames(1);
    } else if (cmd == "tap" || cmd == "press") {
        Point at;
        if (!target(at)) return false;
        // A covered or off-screen object lets the tap land elsewhere or nowhere; say so here, not
        // lines later where the missing reaction shows. A finger can only touch the screen, and
        // there it reaches what the hit test says.
        const std::string where = std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y));
        const Stage& stage = engine_.stage();
        // The far edges are outside: on a stage 800 wide, x = 799.9 can be touched and x = 800
        // cannot.
        const bool onScreen =
            at.x >= 0 && at.y >= 0 && at.x < stage.stageWidth() && at.y < stage.stageHeight();
        // Both cases only warn and the line still succeeds, since a script may mean to tap
        // something covered. The hit test is asked only for a point on the screen.
        if (!onScreen)
            warning =
                cmd + " " + arg + ": the object's centre " + where + " is off the screen; nothing is touched";
        else if (std::string taker = missedBy(*aimed, at); !taker.empty())
            warning =
                cmd + " " + arg + ": the pointer at " + where + " reaches " + taker + ", not the object";
        if (onScreen) {
            engine_.queueInput({K::PointerMove, at});
            engine_.queueInput({K::PointerDown, at});
        }
        // The frames run even when nothing was touched, so a tap always takes two frames of game
        // time and a press one, and later lines keep their timing.
        runFrames(1);
        // A press ends here with the pointer down, for the `move` and `release` lines that make a
        // drag of it.
        if (cmd == "tap") {
            if (onScreen) engine_.queueInput({K::PointerUp, at});
            runFrames(1);
        }
    } else if (cmd == "move") {
        Point at;
        double x, y;
        std::istringstream xy(arg);
        // Taken as a point only if two numbers fill the whole argument: "120 80.5" is one. "120 80
        // 5" or a name fails the test and is looked up as an object's path.
        if ((xy >> x >> y) && xy.eof()) {
            at = {x, y};
        } else if (!target(at)) {
            return false;
        }
        engine_.queueInput({K::PointerMove, at});
        runFrames(1);
    } else if (cmd == "release") {
        engine_.queueInput({K::PointerUp, engine_.pointer().position()});
        runFrames(1);
    } else if (cmd == "key") {
        if (arg != "back") return error = "unknown key '" + arg + "' (known: back)", false;
        engine_.queueInput({K::Key, {}, KeyCode::Back});
        runFrames(1);
    } else if (cmd == "seed") {
        std::uint64_t n;
        if (!whole(std::numeric_limits<std::uint64_t>::max(), n))
            return error = "seed needs a whole number from 0, got '" + arg + "'", false;
        // Sets the game's random numbers from here on; a later `monkey` line seeds them again with
        // its own seed.
        Random::seed(n);
    } else if (cmd == "screenshot") {
        if (arg.empty()) return error = "screenshot needs a file name", false;
        if (!engine_.saveScreenshot(arg)) return error = "could not save screenshot '" + arg + "'", false;
        Log::line("[SCRIPT]: screenshot " + arg);
    } else if (cmd == "dump") {
        std::string why;
        // Without an argument the whole stage is listed, so this form needs no path and cannot
        // fail in resolve.
        auto d = arg.empty() ? engine_.stagePtr() : resolve(arg, &why);
        if (!d) return error = why, false;
        for (auto& l : dumpTree(*d)) Log::line("[DUMP]: " + l);
    } else if (cmd == "expect-log") {
        // The argument must equal a whole logged line, not just a part of it. It does not wait
        // either: a line that is logged later needs a `wait` before this command.
        if (seen_.contains(arg)) return true;
        return error = "expected log line not seen: \"" + arg + "\"", false;
    } else if (cmd == "monkey") {
        return runMonkey(arg, error);
    } else if (cmd == "follow-hint") {
        return runFollowHint(arg, error);
    } else {
        return error = "unknown command '" + cmd + "'", false;
    }
    return true;
}

bool ScriptRunner::runMonkey(const std::string& arg, std::string& error) {
    std::istringstream in(arg);
    std::string seedText, countText, extra;
    in >> seedText >> countText >> extra;
    std::uint64_t seed = 0, count = 0;
    // A missing word is left empty and refused by wholeNumber, and a third word lands in `extra`,
    // so exactly two words pass.
    if (!wholeNumber(seedText, std::numeric_limits<std::uint64_t>::max(), seed) ||
        !wholeNumber(countText, kMaxMonkeyEvents, count) || !extra.empty())
        return error = "monkey needs a whole seed and a count of events from 0 to " +
                       std::to_string(kMaxMonkeyEvents) + ", got '" + arg + "'",
               false;
    // The guide's `shown` is asked without a test during the run, so an unset one must be refused
    // here.
    if (!monkeyGuide_.shown)
        return error = "monkey: this program tells the exerciser nothing of its screens", false;
    // The exerciser lives for this one command, and its log tap goes with it when the function
    // returns.
    Monkey monkey(engine_, monkeyGuide_);
    MonkeyReport report = monkey.run(seed, count);
    if (engine_.stopSignal() != 0) return true; // cut short: the script's stop line says so
    const std::string summary = "seed " + seedText + ": " + std::to_string(report.events) + " events, " +
                                std::to_string(report.frames) + " frames, " +
                                std::to_string(report.tripsHome) + " trips home";
    if (report.fault.empty()) {
        Log::line("[MONKEY]: " + summary + ", no fault");
        return true;
    }
    // The events come first and the fault last, as the error line that runText writes.
    for (const auto& e : report.lastEvents) Log::line("[MONKEY]: " + e);
    return error = "monkey " + summary + ": " + report.fault, false;
}

bool ScriptRunner::runFollowHint(const std::string& arg, std::string& error) {
    std::istringstream in(arg);
    std::string screen, msText, choice, extra;
    in >> screen >> msText >> choice >> extra;
    std::uint64_t ms = 0;
    // The limit may be 0, but then the player takes no step and the command fails. `choice` may be
    // missing; a fourth word is refused.
    if (screen.empty() || !wholeNumber(msText, kMaxWaitMs, ms) || !extra.empty())
        return error = "follow-hint needs a screen's class, whole milliseconds from 0 to " +
                       std::to_string(kMaxWaitMs) + " and at most one choice, got '" + arg + "'",
               false;
    if (!hintGuide_) return error = "follow-hint: this program tells the player nothing of its hints", false;
    // The guide is made anew for each command, with the choice passed on as it was typed, or
    // empty.
    HintPlayer player(engine_, hintGuide_(choice));
    const HintReport report = player.playUntil(screen, ms);
    // Listed whether the run succeeds or not, so the log shows which steps were taken without a
    // pointing hand.
    for (const auto& own : report.ownTargets) Log::line("[HINT]: own target: " + own);
    if (report.finished) {
        Log::line("[HINT]: " + screen + " reached in " + std::to_string(report.frames) + " frames");
        return true;
    }
    for (const auto& a : report.lastActions) Log::line("[HINT]: " + a);
    return error = "follow-hint: " + report.fault, false;
}

} // namespace rt
