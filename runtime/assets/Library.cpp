/*
 * Turns parsed symbol definitions into display objects. Loading parses a text, merges its symbols
 * into the shared State and marks the children that would make a clip hold itself. Creation looks
 * a name up, builds the object for its kind and, for a clip, attaches a cached timeline whose
 * placements call back into the State by name. Names are resolved at that moment, so a symbol may
 * refer to one from a file loaded later. The queries at the end read the same maps and create
 * nothing.
 */
#include "runtime/assets/Library.h"

#include "runtime/assets/LibraryParser.h"
#include "runtime/assets/ShapeDrawing.h"
#include "runtime/core/Log.h"
#include "runtime/core/RegularFile.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/display/VectorImage.h"

#include <algorithm>
#include <map>
#include <set>

namespace rt {

// Held by shared_ptr so that timelines can keep weak references to it. Symbols are added but not
// erased, and map nodes do not move, so pointers and references to a SymbolDef stay valid while
// more files load.
struct Library::State : std::enable_shared_from_this<Library::State> {
    std::map<std::string, SymbolDef, std::less<>> symbols;
    std::map<std::string, std::shared_ptr<const Timeline>, std::less<>> timelines;
    std::map<std::string, Behaviour, std::less<>> behaviours;
    std::map<std::string, std::map<int, MovieClip::FrameScript>, std::less<>> scripts;
    // Children left out because they close a loop: (holding symbol, child index).
    std::set<std::pair<std::string, std::size_t>> loopChildren;
    // (referring symbol, missing name) pairs already reported.
    std::set<std::pair<std::string, std::string>> reportedMissing;
    // Symbols being made right now, outermost first.
    std::vector<std::string> making;

    DisplayObjectPtr create(std::string_view name, const SymbolDef* referrer);
    std::shared_ptr<const Timeline> timelineFor(const SymbolDef& def);
    void dress(MovieClip& clip, const SymbolDef& def);
    DisplayObjectPtr makeClip(const SymbolDef& def);
    void findLoops();
    bool add(ParsedFile parsed, const std::string& source);
    // While a folder loads, loops are looked for once at its end rather than after every file
    // (each search walks every clip).
    bool loadingFolder = false;
};

namespace {

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Lays the fields the file gave over the settings of a fresh TextField; an absent field changes
// nothing. With only a width given, the height passed on is the field's current one.
void applyText(TextField& field, const TextDef& t) {
    TextFormat format = field.defaultTextFormat();
    if (t.font) format.font = *t.font;
    if (t.size) format.size = *t.size;
    if (t.color) format.color = *t.color;
    if (t.bold) format.bold = *t.bold;
    if (t.align) format.align = *t.align;
    if (t.leading) format.leading = *t.leading;
    field.setDefaultTextFormat(format);
    if (t.wordWrap) field.setWordWrap(*t.wordWrap);
    if (t.multiline) field.setMultiline(*t.multiline);
    if (t.selectable) field.setSelectable(*t.selectable);
    if (t.condenseWhite) field.setCondenseWhite(*t.condenseWhite);
    field.setBoxSize(t.width.value_or(field.boxWidth()), t.height.value_or(field.boxHeight()));
    if (t.html)
        field.setHtmlText(*t.html);
    else if (t.text)
        field.setText(*t.text);
    // Last, so it sizes the box to the text just set.
    if (t.autoSize) field.setAutoSize(*t.autoSize);
}

} // namespace

// referrer is the clip whose child is wanted, or null for a request from code; it only shapes the
// error lines. Missing names, sounds and symbols already being made give nullptr.
DisplayObjectPtr Library::State::create(std::string_view name, const SymbolDef* referrer) {
    auto it = symbols.find(name);
    if (it == symbols.end()) {
        // A clip can ask for the same missing child many times, so each pair of referrer and name
        // is logged once. A request from code is logged each time.
        if (!referrer) {
            Log::error("library: no symbol " + inQuotes(name));
        } else if (reportedMissing.emplace(referrer->name, std::string(name)).second) {
            Log::error("library: no symbol " + inQuotes(name) + " (used by " + inQuotes(referrer->name) +
                       " in " + referrer->file + ")");
        }
        return nullptr;
    }
    const SymbolDef& def = it->second;
    if (def.kind == SymbolKind::Sound) {
        Log::error("library: " + inQuotes(name) + " is a sound, not something to show" +
                   (referrer ? " (used by " + inQuotes(referrer->name) + " in " + referrer->file + ")" : ""));
        return nullptr;
    }
    // making holds the symbols whose construction has not returned yet. A behaviour that creates
    // its own clip's symbol "a" would arrive here and log the chain "a -> a".
    if (std::find(making.begin(), making.end(), def.name) != making.end()) {
        // The loop check at load time leaves such children out; this only guards what it cannot see.
        std::string chain;
        for (const auto& s : making) chain += s + " -> ";
        Log::error("library: " + inQuotes(def.name) + " contains itself: " + chain + def.name);
        return nullptr;
    }
    making.push_back(def.name);
    // Removes the name on each way out, exceptions included. A name left behind would make later
    // requests for that symbol look like a loop.
    struct Pop {
        std::vector<std::string>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{making};
    DisplayObjectPtr made;
    switch (def.kind) {
    case SymbolKind::Clip:
        made = makeClip(def);
        break;
    case SymbolKind::Shape: {
        auto shape = make<Shape>();
        drawOps(shape->graphics(), std::get<ShapeDef>(def.data).ops);
        made = shape;
        break;
    }
    case SymbolKind::Text: {
        auto field = make<TextField>();
        applyText(*field, std::get<TextDef>(def.data));
        made = field;
        break;
    }
    case SymbolKind::Svg: {
        const SvgDef& svg = std::get<SvgDef>(def.data);
        made = make<VectorImage>(svg.file.string(), VectorImageSize{svg.width, svg.height});
        break;
    }
    case SymbolKind::Sound:
        break;
    }
    return made;
}

// Builds the timeline on the first request and hands the same object to later instances. def must
// hold a ClipDef, or std::get throws.
std::shared_ptr<const Timeline> Library::State::timelineFor(const SymbolDef& def) {
    if (auto it = timelines.find(def.name); it != timelines.end()) return it->second;
    const ClipDef& clip = std::get<ClipDef>(def.data);
    auto t = std::make_shared<Timeline>();
    t->totalFrames = clip.totalFrames;
    t->labels = clip.labels;
    t->playOnce = clip.playOnce;
    t->autoPlay = clip.autoPlay;
    // A shared_ptr here would close a ring, from State to timeline to placement and back, that
    // could not free itself.
    std::weak_ptr<State> weak = weak_from_this();
    for (std::size_t i = 0; i < clip.children.size(); ++i) {
        const ChildDef& c = clip.children[i];
        Placement p;
        p.name = c.name;
        p.firstFrame = c.firstFrame;
        p.lastFrame = c.lastFrame;
        p.keys = c.keys;
        // Everything is looked up when the lambda runs. A loop found by a later load therefore
        // still stops a child of a timeline built earlier, and a missing child can appear once its
        // file is loaded. i is the index in ClipDef::children, the same one findLoops records.
        p.make = [weak, holder = def.name, i, symbol = c.symbol]() -> DisplayObjectPtr {
            auto state = weak.lock();
            if (!state || state->loopChildren.count({holder, i})) return nullptr;
            auto h = state->symbols.find(holder);
            return state->create(symbol, h == state->symbols.end() ? nullptr : &h->second);
        };
        t->placements.push_back(std::move(p));
    }
    timelines.emplace(def.name, t);
    return t;
}

DisplayObjectPtr Library::State::makeClip(const SymbolDef& def) {
    auto clip = make<MovieClip>();
    dress(*clip, def);
    return clip;
}

// Shared by makeClip and applySymbol, so a clip of a code class is set up just like a library
// clip. The behaviour runs last and can rely on the timeline, symbol name and frame scripts being
// set.
void Library::State::dress(MovieClip& clip, const SymbolDef& def) {
    clip.setTimeline(timelineFor(def));
    clip.setSymbolName(def.name);
    if (auto it = scripts.find(def.name); it != scripts.end())
        for (const auto& [frame, script] : it->second) clip.addFrameScript(frame, script);
    const std::string& behaviour = std::get<ClipDef>(def.data).behaviour;
    if (!behaviour.empty())
        if (auto it = behaviours.find(behaviour); it != behaviours.end() && it->second) it->second(clip);
}

// Example: A holds B, B holds C and C holds B. The walk from A reaches C with the path A, B, C. B
// is still on it, so C's child is recorded and the chain reads "B -> C -> B"; A is outside the
// loop and not printed.
void Library::State::findLoops() {
    // Depth-first over clips; a child naming a clip still on the path closes a loop. Children
    // already left out are skipped, so a loop is reported once however often this runs.
    std::map<std::string_view, int> seen; // 1 on the path, 2 done
    std::vector<std::string_view> path;
    auto visit = [&](auto& self, const SymbolDef& def) -> void {
        seen[def.name] = 1;
        path.push_back(def.name);
        const ClipDef& clip = std::get<ClipDef>(def.data);
        for (std::size_t i = 0; i < clip.children.size(); ++i) {
            const ChildDef& c = clip.children[i];
            auto target = symbols.find(c.symbol);
            // Other kinds have no children to follow. A missing name is passed over for now; the
            // search runs again after later loads.
            if (target == symbols.end() || target->second.kind != SymbolKind::Clip) continue;
            if (loopChildren.count({def.name, i})) continue;
            // operator[] gives 0 for a clip not met before. A clip marked 2 has been walked to its
            // end and needs no second visit.
            int state = seen[target->second.name];
            if (state == 1) {
                loopChildren.emplace(def.name, i);
                std::string chain;
                auto from = std::find(path.begin(), path.end(), target->second.name);
                for (auto p = from; p != path.end(); ++p) chain += std::string(*p) + " -> ";
                Log::error("library: " + inQuotes(c.symbol) + " contains itself: " + chain + c.symbol +
                           " (child " + (c.name.empty() ? std::to_string(i + 1) : inQuotes(c.name)) + " of " +
                           inQuotes(def.name) + " in " + def.file + " is left out)");
            } else if (state == 0) {
                self(self, target->second);
            }
        }
        path.pop_back();
        seen[def.name] = 2;
    };
    for (const auto& [name, def] : symbols)
        if (def.kind == SymbolKind::Clip && seen[name] == 0) visit(visit, def);
}

// Merges one parse result. The first definition of a name wins; the result is false when the parse
// had errors or a symbol was a duplicate.
bool Library::State::add(ParsedFile parsed, const std::string& source) {
    bool clean = parsed.readable && parsed.errors == 0;
    std::set<std::string> rejected;
    for (SymbolDef& def : parsed.symbols) {
        // The inline symbol "menu/bg" has the top "menu". Once "menu" is refused, its inline
        // symbols are skipped too, or they would mix with those of the "menu" already loaded. This
        // needs the parser to list a clip before its inline children.
        std::string top = def.name.substr(0, def.name.find('/'));
        if (rejected.count(top)) continue;
        auto it = symbols.find(def.name);
        if (it != symbols.end()) {
            Log::error("library: " + source + ": symbol " + inQuotes(def.name) + " is already defined in " +
                       it->second.file + "; this one is left out");
            rejected.insert(top);
            clean = false;
            continue;
        }
        std::string name = def.name;
        symbols.emplace(std::move(name), std::move(def));
    }
    if (!loadingFolder) findLoops();
    return clean;
}

Library::Library() : state_(std::make_shared<State>()) {}
Library::~Library() = default;

bool Library::loadText(std::string_view json, const std::string& source,
                       const std::filesystem::path& folder) {
    return state_->add(parseLibraryText(json, source, folder), source);
}

// SVG names resolve against the file's own folder. The limit is printed in MiB: 16777216 >> 20 is
// 16.
bool Library::loadFile(const std::filesystem::path& file) {
    RegularFileRead read = readRegularFile(file, kMaxFileBytes);
    if (!read.ok()) {
        Log::error("library: cannot read " + file.string() + ": " +
                   (read.tooLarge ? "it is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB"
                                  : read.whyNot()));
        return false;
    }
    return loadText(read.text, file.string(), file.parent_path());
}

bool Library::loadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::error("library: no folder " + folder.string());
        return false;
    }
    std::vector<std::filesystem::path> files;
    // With the error_code forms a failed walk ends the loop. Files found before the failure are
    // still loaded, but the result is false.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    if (ec) Log::error("library: cannot list " + folder.string() + ": " + ec.message());
    // Directory order is unspecified. Sorting fixes which of two files defining the same symbol
    // comes first and so wins.
    std::sort(files.begin(), files.end());
    bool clean = !ec;
    state_->loadingFolder = true;
    // loadFile stands before && so that it runs even after an earlier file has failed.
    for (const auto& f : files) clean = loadFile(f) && clean;
    state_->loadingFolder = false;
    state_->findLoops();
    return clean;
}

DisplayObjectPtr Library::create(std::string_view name) { return state_->create(name, nullptr); }

bool Library::applySymbol(MovieClip& clip, std::string_view name) {
    auto it = state_->symbols.find(name);
    if (it == state_->symbols.end() || it->second.kind != SymbolKind::Clip) {
        Log::error("library: no clip symbol " + inQuotes(name) + " for a " +
                   (clip.name().empty() ? std::string("clip made in code") : inQuotes(clip.name())));
        return false;
    }
    state_->dress(clip, it->second);
    return true;
}

// The kind is checked first because the cast below is unchecked. An unknown name passes this test;
// create then logs it and returns null, which stays null through the cast.
MovieClipPtr Library::createClip(std::string_view name) {
    if (auto k = kindOf(name); k && *k != SymbolKind::Clip) {
        Log::error("library: " + inQuotes(name) + " is a " + std::string(symbolKindName(*k)) +
                   ", not a clip");
        return nullptr;
    }
    return std::static_pointer_cast<MovieClip>(create(name));
}

void Library::bindBehaviour(std::string behaviourClass, Behaviour behaviour) {
    state_->behaviours[std::move(behaviourClass)] = std::move(behaviour);
}

// totalFrames gives 0 while the symbol is not loaded, so an early binding passes here without a
// line and bindingProblems can judge it later. An out-of-range script is logged but still stored,
// and binding the same frame again replaces the script.
void Library::bindFrameScript(std::string symbol, int frame, MovieClip::FrameScript script) {
    if (int total = totalFrames(symbol); total > 0 && (frame < 1 || frame > total))
        Log::error("library: a frame script for frame " + std::to_string(frame) + " of " + inQuotes(symbol) +
                   ", which has " + std::to_string(total) + " frames");
    state_->scripts[std::move(symbol)][frame] = std::move(script);
}

std::vector<std::string> Library::symbolNames() const {
    std::vector<std::string> names;
    for (const auto& [name, def] : state_->symbols) names.push_back(name);
    return names;
}

bool Library::hasSymbol(std::string_view name) const { return state_->symbols.count(name) > 0; }

const SymbolDef* Library::definition(std::string_view name) const {
    auto it = state_->symbols.find(name);
    return it == state_->symbols.end() ? nullptr : &it->second;
}

std::optional<SymbolKind> Library::kindOf(std::string_view name) const {
    const SymbolDef* def = definition(name);
    return def ? std::optional(def->kind) : std::nullopt;
}

namespace {
// Null both for a missing symbol and for a kind other than clip, so one test gives the queries
// below their empty answers.
const ClipDef* clipOf(const SymbolDef* def) { return def ? std::get_if<ClipDef>(&def->data) : nullptr; }
} // namespace

std::vector<std::string> Library::childNames(std::string_view name) const {
    std::vector<std::string> names;
    if (const ClipDef* clip = clipOf(definition(name)))
        for (const ChildDef& c : clip->children)
            if (!c.name.empty() && std::find(names.begin(), names.end(), c.name) == names.end())
                names.push_back(c.name);
    return names;
}

// For "bg.doors.door1" the head is "bg", and "doors.door1" is then looked for in that child's
// symbol. Children on different frames may share a name, so a failed branch does not end the
// search. Each step shortens the path, so the recursion ends even where clips form a loop.
bool Library::hasChildPath(std::string_view name, std::string_view path) const {
    const ClipDef* clip = clipOf(definition(name));
    if (!clip || path.empty()) return false;
    auto dot = path.find('.');
    std::string_view head = path.substr(0, dot);
    for (const ChildDef& c : clip->children) {
        if (c.name != head) continue;
        if (dot == std::string_view::npos) return true;
        if (hasChildPath(c.symbol, path.substr(dot + 1))) return true;
    }
    return false;
}

int Library::totalFrames(std::string_view name) const {
    const ClipDef* clip = clipOf(definition(name));
    return clip ? clip->totalFrames : 0;
}

std::vector<FrameLabel> Library::labels(std::string_view name) const {
    const ClipDef* clip = clipOf(definition(name));
    return clip ? clip->labels : std::vector<FrameLabel>{};
}

std::string Library::behaviourOf(std::string_view name) const {
    const ClipDef* clip = clipOf(definition(name));
    return clip ? clip->behaviour : std::string();
}

std::vector<int> Library::scriptFrames(std::string_view name) const {
    std::vector<int> frames;
    if (const ClipDef* clip = clipOf(definition(name)))
        for (const auto& [frame, note] : clip->scripts) frames.push_back(frame);
    return frames;
}

std::optional<std::string> Library::soundFile(std::string_view name) const {
    const SymbolDef* def = definition(name);
    if (!def || def->kind != SymbolKind::Sound) return std::nullopt;
    return std::get<SoundDef>(def->data).file;
}

std::vector<std::string> Library::unresolvedReferences() const {
    std::vector<std::string> out;
    for (const auto& [name, def] : state_->symbols)
        if (const ClipDef* clip = clipOf(&def))
            for (const ChildDef& c : clip->children)
                if (!hasSymbol(c.symbol)) out.push_back(name + " -> " + c.symbol + " (" + def.file + ")");
    return out;
}

std::vector<std::string> Library::bindingProblems() const {
    std::vector<std::string> out;
    for (const auto& [symbol, frames] : state_->scripts) {
        int total = totalFrames(symbol);
        // Tested first because totalFrames is 0 for an unknown symbol too. A parsed clip has at
        // least one frame, so past this point 0 means another kind.
        if (!hasSymbol(symbol)) {
            out.push_back("frame scripts bound to " + inQuotes(symbol) + ", which the library does not have");
            continue;
        }
        if (total == 0) {
            out.push_back("frame scripts bound to " + inQuotes(symbol) + ", which is not a clip");
            continue;
        }
        for (const auto& [frame, script] : frames)
            if (frame < 1 || frame > total)
                out.push_back("a frame script bound to frame " + std::to_string(frame) + " of " +
                              inQuotes(symbol) + ", which has " + std::to_string(total) + " frames");
    }
    for (const auto& [name, def] : state_->symbols) {
        const ClipDef* clip = clipOf(&def);
        if (!clip) continue;
        auto bound = state_->scripts.find(name);
        for (const auto& [frame, note] : clip->scripts)
            if (bound == state_->scripts.end() || !bound->second.count(frame))
                out.push_back(inQuotes(name) + " declares a script on frame " + std::to_string(frame) +
                              " and none is bound" + (note.empty() ? "" : " (" + note + ")"));
        if (!clip->behaviour.empty() && !state_->behaviours.count(clip->behaviour))
            out.push_back(inQuotes(name) + " names the behaviour " + inQuotes(clip->behaviour) +
                          " and none is bound");
    }
    return out;
}

} // namespace rt
