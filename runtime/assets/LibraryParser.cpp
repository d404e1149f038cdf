/*
 * Reads one library text into a list of symbol definitions and an error count. The text becomes a
 * JSON tree first, and malformed JSON ends the work there with no symbols. After that the parse
 * functions check field by field: a mistake is logged and counted, and reading goes on with a
 * default or without the faulty part. Inline children become symbols of their own in the same
 * list, placed after the clip that holds them. A clip's length may depend on its labels, scripts
 * and children, so frame spans are checked against it in a second pass.
 */
#include "runtime/assets/LibraryParser.h"

#include "runtime/assets/ShapeDrawing.h"
#include "runtime/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

namespace rt {
namespace {

using Json = nlohmann::json;

// Builds the document and keeps where and why it stopped. Not only syntax stops it: a number too
// large for a double ("1e999") is an out_of_range error, which carries no position of its own and
// which a parse that throws would let escape.
struct DomBuilder : nlohmann::detail::json_sax_dom_parser<Json> {
    explicit DomBuilder(Json& root) : json_sax_dom_parser(root, /*allow_exceptions=*/false) {}
    // sax_parse is a template over its handler type, so this function hides the base's without
    // being virtual. Returning false stops the parse. The message is copied because the exception
    // object belongs to the caller.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& e) {
        byte = position;
        why = e.what();
        return false;
    }
    std::size_t byte = 0;
    std::string why;
};

// Frame spans as the file gives them: a child without "frames" spans the whole clip, whose length
// may itself come from the children.
struct RawChild {
    ChildDef def;
    // Stays true only when the child has no "frames" field; parseClip then sets lastFrame to the
    // clip's length.
    bool allFrames = true;
    // The child's place in the file, kept because its span is checked after parseChild has
    // returned.
    std::string where;
};

// Serves one text: symbols and the error count gather in members while the functions call each
// other, and run moves them out at the end.
class Parser {
  public:
    Parser(const std::string& source, const std::filesystem::path& folder)
        : source_(source), folder_(folder) {}

    ParsedFile run(std::string_view text) {
        ParsedFile out;
        Json root;
        DomBuilder builder(root);
        // strict refuses text after the end of the document. Comments in the JSON are skipped, not
        // refused.
        if (!Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, /*strict=*/true,
                             /*ignore_comments=*/true)) {
            TextPosition at = textPosition(text, builder.byte);
            Log::error("library: " + source_ + ":" + std::to_string(at.line) + ":" +
                       std::to_string(at.column) + ": malformed JSON: " + reason(builder.why));
            out.errors = 1;
            return out;
        }
        if (!root.is_object() || !root.contains("symbols") || !root["symbols"].is_object()) {
            Log::error("library: " + source_ + ": expected an object {\"symbols\": {...}}");
            out.errors = 1;
            return out;
        }
        // From here on the file counts as readable, and a mistake costs only the part it is in.
        out.readable = true;
        checkKeys(root, "the file", {"symbols"});
        // The default json object keeps its keys sorted, so symbols are taken in name order, not
        // in the order they are written.
        for (const auto& [name, body] : root["symbols"].items()) {
            // '/' is kept for the names parseChild gives to inline symbols, such as "menu/bg", so
            // a name from the file cannot collide with one of those.
            if (name.empty() || name.find('/') != std::string::npos) {
                error("symbol \"" + name + "\"", "a symbol's name must be non-empty and without '/'");
                continue;
            }
            parseSymbol(name, body);
        }
        out.symbols = std::move(symbols_);
        out.errors = errors_;
        return out;
    }

  private:
    // Strips the library's tag and its position, since run prints line and column itself. The
    // first example below becomes "syntax error ..." and the second "number overflow parsing
    // '1e999'".
    static std::string reason(std::string_view what) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
        // "[json.exception.out_of_range.406] number overflow parsing '1e999'"
        auto at = what.find("parse error");
        // The tag spells it "parse_error", with an underscore, so this search finds only the
        // message proper.
        if (at == std::string_view::npos) {
            auto tag = what.find("] ");
            return std::string(tag == std::string_view::npos ? what : what.substr(tag + 2));
        }
        auto colon = what.find(": ", at);
        return std::string(colon == std::string_view::npos ? what : what.substr(colon + 2));
    }

    // Each problem goes through here so that the count matches the lines logged. A count above 0
    // makes the load report false, even though the usable symbols are kept.
    void error(const std::string& where, const std::string& message) {
        ++errors_;
        Log::error("library: " + source_ + ": " + where + ": " + message);
    }

    static const char* typeName(const Json& v) {
        if (v.is_number()) return "a number";
        if (v.is_string()) return "a string";
        if (v.is_boolean()) return "true/false";
        if (v.is_array()) return "a list";
        if (v.is_object()) return "an object";
        return "null";
    }

    void wrongType(const std::string& where, std::string_view key, const char* expected, const Json& v) {
        error(where, "\"" + std::string(key) + "\" should be " + expected + ", not " + typeName(v));
    }

    // Unknown keys are most often typos, so each is reported; the object is read all the same.
    bool checkKeys(const Json& obj, const std::string& where,
                   std::initializer_list<std::string_view> allowed) {
        // False means only that there is no object to read. An unknown field is counted as an
        // error, yet the result is still true.
        if (!obj.is_object()) {
            error(where, std::string("expected an object, not ") + typeName(obj));
            return false;
        }
        for (const auto& [key, value] : obj.items()) {
            (void)value;
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                error(where, "unknown field \"" + key + "\"");
        }
        return true;
    }

    // The optional field readers share one rule: an absent key gives nullopt in silence, a wrong
    // type gives nullopt and an error line. Callers add value_or where a field has a default, so a
    // bad value falls back to the same default as a missing one.
    std::optional<double> number(const Json& obj, std::string_view key, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return std::nullopt;
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            wrongType(where, key, "a number", *it);
            return std::nullopt;
        }
        return it->get<double>();
    }

    std::optional<int> frameNumber(const Json& v, const std::string& where, std::string_view what) {
        // 2.0 is refused because it is not stored as an integer. An unsigned value too large for
        // long long turns negative in the conversion and fails the lower bound. The upper bound
        // keeps the cast to int within range.
        if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 100000) {
            error(where, std::string(what) + " should be a frame number from 1, not " + v.dump());
            return std::nullopt;
        }
        return static_cast<int>(v.get<long long>());
    }

    std::optional<int> frameField(const Json& obj, std::string_view key, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return std::nullopt;
        return frameNumber(*it, where, "\"" + std::string(key) + "\"");
    }

    std::optional<bool> boolean(const Json& obj, std::string_view key, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return std::nullopt;
        if (!it->is_boolean()) {
            wrongType(where, key, "true or false", *it);
            return std::nullopt;
        }
        return it->get<bool>();
    }

    std::optional<std::string> string(const Json& obj, std::string_view key, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return std::nullopt;
        if (!it->is_string()) {
            wrongType(where, key, "a string", *it);
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    // Nullopt covers absent, not a string and not a colour; the last two have been logged by the
    // time this returns.
    std::optional<Color> color(const Json& obj, std::string_view key, const std::string& where) {
        auto text = string(obj, key, where);
        if (!text) return std::nullopt;
        auto c = parseColor(*text);
        if (!c)
            error(where,
                  "\"" + std::string(key) + "\": \"" + *text + "\" is not a colour (#rrggbb or #rrggbbaa)");
        return c;
    }

    void parseSymbol(const std::string& name, const Json& body, bool inlined = false) {
        std::string where = "symbol \"" + name + "\"";
        if (!body.is_object()) {
            error(where, std::string("expected an object, not ") + typeName(body));
            return;
        }
        SymbolKind kind = SymbolKind::Clip;
        // Without a "kind" the symbol is a clip. A "kind" that is not a string is logged and also
        // read as a clip, while an unknown word drops the symbol.
        if (auto k = string(body, "kind", where)) {
            auto parsed = symbolKindFromName(*k);
            if (!parsed) {
                error(where, "unknown kind \"" + *k + "\" (clip, shape, text, svg or sound)");
                return;
            }
            kind = *parsed;
        }
        SymbolDef def{name, kind, source_, inlined, ClipDef{}};
        switch (kind) {
        case SymbolKind::Clip: {
            // The clip goes in before its inline children so the file order reads top-down.
            std::size_t slot = symbols_.size();
            symbols_.push_back(std::move(def));
            ClipDef clip = parseClip(name, body, where, {"kind"});
            // Reached by index because parseClip may have added inline symbols to the same vector,
            // and its growth would leave a reference dangling. Library::State::add also depends on
            // the clip standing before its inline children.
            symbols_[slot].data = std::move(clip);
            return;
        }
        case SymbolKind::Shape: {
            checkKeys(body, where, {"kind", "draw"});
            ShapeDef shape;
            // A shape without "draw" is an error but is still added, with no figures, so children
            // that name it find a symbol.
            if (auto it = body.find("draw"); it != body.end())
                shape.ops = parseDraw(*it, where);
            else
                error(where, "a shape needs \"draw\"");
            def.data = std::move(shape);
            break;
        }
        case SymbolKind::Text:
            def.data = parseText(body, where, {"kind"});
            break;
        case SymbolKind::Svg: {
            auto svg = parseSvg(body, where, {"kind", "file", "width", "height"});
            // Without a file name there is nothing to show, so the symbol is dropped. parseSvg has
            // logged the reason.
            if (!svg) return;
            def.data = std::move(*svg);
            break;
        }
        case SymbolKind::Sound: {
            checkKeys(body, where, {"kind", "file"});
            // A sound without "file" uses the symbol's own name as its file.
            def.data = SoundDef{string(body, "file", where).value_or(name)};
            break;
        }
        }
        symbols_.push_back(std::move(def));
    }

    // An SVG by file name alone, or {"file", "width", "height"}.
    std::optional<SvgDef> parseSvg(const Json& body, const std::string& where,
                                   std::initializer_list<std::string_view> keys) {
        SvgDef svg;
        std::string file;
        if (body.is_string()) {
            file = body.get<std::string>();
        } else {
            if (!checkKeys(body, where, keys)) return std::nullopt;
            auto f = string(body, "file", where);
            if (!f) {
                error(where, "an svg needs \"file\"");
                return std::nullopt;
            }
            file = *f;
            // 0 stands for a size the file does not give; the string form leaves both sizes at
            // SvgDef's own defaults.
            svg.width = number(body, "width", where).value_or(0);
            svg.height = number(body, "height", where).value_or(0);
        }
        svg.file = folder_ / file;
        // The error_code form reports a failed lookup as "not a file" instead of throwing. A
        // missing file is logged, but the definition is still returned and the symbol exists.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(svg.file, ec))
            error(where, "no SVG file \"" + file + "\" next to the library file");
        return svg;
    }

    ClipDef parseClip(const std::string& name, const Json& body, const std::string& where,
                      std::initializer_list<std::string_view> extraKeys) {
        // The caller adds the keys that belong to its own level: a top-level clip may carry
        // "kind", an inline one may not.
        std::vector<std::string_view> keys(extraKeys);
        for (std::string_view k :
             {"frames", "labels", "children", "playOnce", "autoPlay", "behaviour", "scripts"})
            keys.push_back(k);
        if (body.is_object())
            for (const auto& [key, value] : body.items()) {
                (void)value;
                if (std::find(keys.begin(), keys.end(), key) == keys.end())
                    error(where, "unknown field \"" + key + "\"");
            }

        ClipDef clip;
        // Read first but applied last: when present it fixes the length, and whatever lies beyond
        // it is reported below.
        std::optional<int> explicitFrames = frameField(body, "frames", where);
        clip.playOnce = boolean(body, "playOnce", where).value_or(false);
        clip.autoPlay = boolean(body, "autoPlay", where).value_or(true);
        clip.behaviour = string(body, "behaviour", where).value_or("");

        // The last frame anything refers to, used as the length when "frames" is absent. Starting
        // from 1 gives an empty clip one frame. For example, a label on 5, a child on [3, 12] and
        // a key on 20 make a clip of 20 frames.
        int highest = 1;
        if (auto it = body.find("labels"); it != body.end()) {
            if (!it->is_object()) {
                wrongType(where, "labels", "an object {\"label\": frame}", *it);
            } else {
                std::set<int> used;
                for (const auto& [label, frame] : it->items()) {
                    auto f = frameNumber(frame, where, "label \"" + label + "\"");
                    if (!f) continue;
                    // A frame carries one label. Labels arrive sorted by name, so with "a" and "b"
                    // both on frame 5, "a" stays wherever it stands in the file.
                    if (!used.insert(*f).second) {
                        error(where, "two labels on frame " + std::to_string(*f) + "; \"" + label +
                                         "\" is left out");
                        continue;
                    }
                    clip.labels.push_back({*f, label});
                    highest = std::max(highest, *f);
                }
                // Brings the labels from name order into frame order.
                std::sort(clip.labels.begin(), clip.labels.end(),
                          [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
            }
        }

        if (auto it = body.find("scripts"); it != body.end()) {
            if (it->is_array()) {
                for (const auto& f : *it)
                    if (auto n = frameNumber(f, where, "a script frame")) clip.scripts[*n] = "";
            } else if (it->is_object()) {
                for (const auto& [frame, note] : it->items()) {
                    int n = 0;
                    // Object keys are strings, so the frame number is parsed by hand. For "12a"
                    // from_chars reads 12 and stops at the 'a', which the pointer test below turns
                    // into an error.
                    auto [ptr, ec] = std::from_chars(frame.data(), frame.data() + frame.size(), n);
                    if (ec != std::errc() || ptr != frame.data() + frame.size() || n < 1) {
                        error(where, "script frame \"" + frame + "\" is not a frame number");
                        continue;
                    }
                    // A note that is not a string becomes an empty one without an error; the frame
                    // still counts as declared.
                    clip.scripts[n] = note.is_string() ? note.get<std::string>() : "";
                }
            } else {
                wrongType(where, "scripts", "a list of frames or {\"frame\": \"note\"}", *it);
            }
            if (!clip.scripts.empty()) highest = std::max(highest, clip.scripts.rbegin()->first);
        }

        std::vector<RawChild> raw;
        if (auto it = body.find("children"); it != body.end()) {
            if (!it->is_array()) {
                wrongType(where, "children", "a list", *it);
            } else {
                // Shared by the children of this one clip, so that two inline children with the
                // same name get different symbol names.
                std::set<std::string> inlineNames;
                for (std::size_t i = 0; i < it->size(); ++i) {
                    if (auto child = parseChild(name, (*it)[i], i, where, inlineNames)) {
                        // A child that spans the whole clip has no end of its own yet and must not
                        // influence the length. Its keys do count.
                        if (!child->allFrames) highest = std::max(highest, child->def.lastFrame);
                        for (const Keyframe& k : child->def.keys) highest = std::max(highest, k.frame);
                        raw.push_back(std::move(*child));
                    }
                }
            }
        }

        // With a length taken from highest, no label or script can lie beyond it, so the two
        // clean-ups below find something only when "frames" was given.
        clip.totalFrames = explicitFrames.value_or(highest);
        int total = clip.totalFrames;
        std::erase_if(clip.labels, [&](const FrameLabel& l) {
            if (l.frame <= total) return false;
            error(where, "label \"" + l.name + "\" is on frame " + std::to_string(l.frame) +
                             " of a clip with " + std::to_string(total) + " frames");
            return true;
        });
        for (auto s = clip.scripts.begin(); s != clip.scripts.end();) {
            if (s->first <= total) {
                ++s;
                continue;
            }
            error(where, "a script on frame " + std::to_string(s->first) + " of a clip with " +
                             std::to_string(total) + " frames");
            // erase returns the next entry, so the loop must not advance by itself here.
            s = clip.scripts.erase(s);
        }
        for (RawChild& c : raw) {
            ChildDef& d = c.def;
            // In a clip of 20 frames a child without "frames" ends on 20, one on [25, 30] is left
            // out, and one on [15, 30] is reported and cut to 15-20. An inline symbol of a child
            // left out is already in symbols_ and stays there.
            if (c.allFrames) {
                d.lastFrame = total;
            } else if (d.firstFrame > total) {
                error(c.where, "frames " + std::to_string(d.firstFrame) + "-" + std::to_string(d.lastFrame) +
                                   " start past the clip's " + std::to_string(total) + " frames; left out");
                continue;
            } else if (d.lastFrame > total) {
                error(c.where, "frames " + std::to_string(d.firstFrame) + "-" + std::to_string(d.lastFrame) +
                                   " run past the clip's " + std::to_string(total) + " frames");
                d.lastFrame = total;
            }
            // Runs after the span is settled, so a key on 25 of the child cut to 15-20 is dropped
            // here. Keys before the first frame were refused in parseChild.
            std::erase_if(d.keys, [&](const Keyframe& k) {
                if (k.frame >= d.firstFrame && k.frame <= d.lastFrame) return false;
                error(c.where, "a key on frame " + std::to_string(k.frame) +
                                   " is outside the child's frames " + std::to_string(d.firstFrame) + "-" +
                                   std::to_string(d.lastFrame));
                return true;
            });
            clip.children.push_back(std::move(d));
        }
        return clip;
    }

    // A transform field of a child or key, with "scale" setting both axes.
    void readTransform(const Json& obj, Keyframe& k, const std::string& where) {
        if (auto v = number(obj, "x", where)) k.x = *v;
        if (auto v = number(obj, "y", where)) k.y = *v;
        // "scale" is read before the single axes, so they can override it: {"scale": 2, "scaleY":
        // 3} gives 2 and 3. A field that is absent leaves k as it came in, which is how keys
        // inherit values.
        if (auto v = number(obj, "scale", where)) k.scaleX = k.scaleY = *v;
        if (auto v = number(obj, "scaleX", where)) k.scaleX = *v;
        if (auto v = number(obj, "scaleY", where)) k.scaleY = *v;
        if (auto v = number(obj, "rotation", where)) k.rotation = *v;
        if (auto v = number(obj, "alpha", where)) k.alpha = *v;
        if (auto v = boolean(obj, "visible", where)) k.visible = *v;
        if (auto v = boolean(obj, "tween", where)) k.tween = *v;
    }

    // Reads one child and adds any inline content to symbols_. Nullopt means the child is left
    // out, with the reason already logged; index counts from 0 and is printed from 1.
    std::optional<RawChild> parseChild(const std::string& parent, const Json& body, std::size_t index,
                                       const std::string& parentWhere, std::set<std::string>& inlineNames) {
        std::string label = "child " + std::to_string(index + 1);
        if (body.is_object() && body.contains("name") && body["name"].is_string())
            label += " \"" + body["name"].get<std::string>() + "\"";
        RawChild out;
        out.where = parentWhere + ", " + label;
        const std::string& where = out.where;
        if (!checkKeys(body, where,
                       {"name", "symbol", "shape", "text", "clip", "svg", "frames", "x", "y", "scale",
                        "scaleX", "scaleY", "rotation", "alpha", "visible", "tween", "keys"}))
            return std::nullopt;
        ChildDef& d = out.def;
        d.name = string(body, "name", where).value_or("");

        int sources = 0;
        // Exactly one source must say what the child shows. The content is not looked at yet, only
        // which keys are there.
        for (const char* k : {"symbol", "shape", "text", "clip", "svg"}) sources += body.contains(k) ? 1 : 0;
        if (sources != 1) {
            error(where, sources == 0
                             ? "needs one of \"symbol\", \"shape\", \"text\", \"clip\" or \"svg\""
                             : "has more than one of \"symbol\", \"shape\", \"text\", \"clip\", \"svg\"");
            return std::nullopt;
        }
        if (body.contains("symbol")) {
            auto s = string(body, "symbol", where);
            if (!s) return std::nullopt;
            // Whether that symbol exists is not checked here, since it may come from another file.
            // Library::unresolvedReferences lists the ones still missing.
            d.symbol = *s;
        } else {
            // Inline content is a symbol of its own, named after its place.
            std::string base = parent + "/" + (d.name.empty() ? "#" + std::to_string(index + 1) : d.name);
            // In "menu" a child "bg" becomes "menu/bg", an unnamed third child "menu/#3", and a
            // second "bg" in fifth place "menu/bg#5". The final name is recorded too, so that
            // later children are compared with it.
            if (!inlineNames.insert(base).second) base += "#" + std::to_string(index + 1);
            inlineNames.insert(base);
            d.symbol = base;
            SymbolDef def{base, SymbolKind::Clip, source_, true, ClipDef{}};
            bool isClip = false;
            if (auto it = body.find("shape"); it != body.end()) {
                def.kind = SymbolKind::Shape;
                def.data = ShapeDef{parseDraw(*it, where)};
            } else if (auto it = body.find("text"); it != body.end()) {
                def.kind = SymbolKind::Text;
                def.data = parseText(*it, where + " text", {});
            } else if (auto it = body.find("svg"); it != body.end()) {
                auto svg = parseSvg(*it, where + " svg", {"file", "width", "height"});
                if (!svg) return std::nullopt;
                def.kind = SymbolKind::Svg;
                def.data = std::move(*svg);
            } else {
                const Json& clipBody = body["clip"];
                if (!clipBody.is_object()) {
                    wrongType(where, "clip", "an object", clipBody);
                    return std::nullopt;
                }
                isClip = true;
                std::size_t slot = symbols_.size();
                symbols_.push_back(std::move(def));
                ClipDef clip = parseClip(base, clipBody, where + " clip", {});
                // As in parseSymbol, the slot is filled by index, because nested inline children
                // may have made the vector grow.
                symbols_[slot].data = std::move(clip);
            }
            // An inline clip was added before its body was parsed; the other kinds have no
            // children and can be added once complete.
            if (!isClip) symbols_.push_back(std::move(def));
        }

        // A bad "frames" drops the child instead of letting it show over the whole clip.
        if (auto it = body.find("frames"); it != body.end()) {
            out.allFrames = false;
            if (it->is_number()) {
                auto f = frameNumber(*it, where, "\"frames\"");
                if (!f) return std::nullopt;
                d.firstFrame = d.lastFrame = *f;
            } else if (it->is_array() && it->size() == 2) {
                auto a = frameNumber((*it)[0], where, "the first frame");
                auto b = frameNumber((*it)[1], where, "the last frame");
                // Both ends are read before this test, so two bad numbers give two error lines.
                if (!a || !b) return std::nullopt;
                if (*b < *a) {
                    error(where, "frames " + it->dump() + " end before they start; left out");
                    return std::nullopt;
                }
                d.firstFrame = *a, d.lastFrame = *b;
            } else {
                wrongType(where, "frames", "a frame or [first, last]", *it);
                return std::nullopt;
            }
        }

        // The child's own transform becomes its first key, on its first frame. This keeps d.keys
        // non-empty, which the calls to back() below need.
        Keyframe base;
        base.frame = d.firstFrame;
        readTransform(body, base, where);
        d.keys.push_back(base);
        if (auto it = body.find("keys"); it != body.end()) {
            if (!it->is_array()) {
                wrongType(where, "keys", "a list", *it);
            } else {
                // A key carries over what it does not change from the key before it.
                std::vector<std::pair<int, const Json*>> ordered;
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const Json& key = (*it)[i];
                    std::string keyWhere = where + ", key " + std::to_string(i + 1);
                    if (!checkKeys(key, keyWhere,
                                   {"frame", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha",
                                    "visible", "tween"}))
                        continue;
                    auto f = frameField(key, "frame", keyWhere);
                    if (!f) {
                        // frameField is silent about a missing "frame" but has already logged a
                        // bad one, so only the missing one gets a line here.
                        if (!key.contains("frame")) error(keyWhere, "a key needs \"frame\"");
                        continue;
                    }
                    ordered.emplace_back(*f, &key);
                }
                // The sort is stable, so of two keys on the same frame the one written first is
                // kept.
                std::stable_sort(ordered.begin(), ordered.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                for (const auto& [frame, key] : ordered) {
                    // The child's own transform already holds the first frame, so an explicit key
                    // on that frame is reported as a second one.
                    if (frame == d.keys.back().frame) {
                        error(where,
                              "two keys on frame " + std::to_string(frame) + "; the later one is left out");
                        continue;
                    }
                    if (frame < d.firstFrame) {
                        error(where, "a key on frame " + std::to_string(frame) +
                                         " comes before the child's first frame " +
                                         std::to_string(d.firstFrame));
                        continue;
                    }
                    // With x 10 and y 20 on the child, a key {"frame": 5, "x": 50} gives 50, 20. A
                    // later {"frame": 9, "alpha": 0} keeps 50, 20 and changes only alpha.
                    // "visible" and "tween" carry over in the same way.
                    Keyframe k = d.keys.back();
                    k.frame = frame;
                    readTransform(*key, k, where + ", key on frame " + std::to_string(frame));
                    d.keys.push_back(k);
                }
            }
        }
        return out;
    }

    std::vector<DrawOp> parseDraw(const Json& list, const std::string& where) {
        std::vector<DrawOp> ops;
        if (!list.is_array()) {
            wrongType(where, "draw", "a list of figures", list);
            return ops;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string opWhere = where + ", figure " + std::to_string(i + 1);
            // A faulty figure is left out and the others are still drawn, in the order of the
            // list.
            if (auto op = parseOp(list[i], opWhere)) ops.push_back(std::move(*op));
        }
        return ops;
    }

    std::optional<std::vector<double>> numbers(const Json& v, const std::string& where,
                                               std::string_view figure) {
        if (!v.is_array()) {
            wrongType(where, figure, "a list of numbers", v);
            return std::nullopt;
        }
        std::vector<double> out;
        for (const auto& n : v) {
            if (!n.is_number()) {
                wrongType(where, figure, "a list of numbers", v);
                return std::nullopt;
            }
            out.push_back(n.get<double>());
        }
        return out;
    }

    // Checks one figure completely before returning it: one figure key, the right arguments for
    // it, and at least a fill or a line. The drawing code therefore receives args with a length
    // that fits the figure.
    std::optional<DrawOp> parseOp(const Json& body, const std::string& where) {
        static constexpr std::pair<const char*, DrawOp::Figure> figures[] = {
            {"rect", DrawOp::Figure::Rect},       {"roundRect", DrawOp::Figure::RoundRect},
            {"circle", DrawOp::Figure::Circle},   {"ellipse", DrawOp::Figure::Ellipse},
            {"polygon", DrawOp::Figure::Polygon}, {"path", DrawOp::Figure::Path}};
        if (!checkKeys(body, where,
                       {"rect", "roundRect", "circle", "ellipse", "polygon", "path", "fill", "line"}))
            return std::nullopt;
        DrawOp op;
        const char* key = nullptr;
        for (const auto& [name, figure] : figures) {
            if (!body.contains(name)) continue;
            // key is already set when a second figure name turns up. Picking one of the two would
            // hide the mistake, so the entry is refused.
            if (key) {
                error(where, std::string("has both \"") + key + "\" and \"" + name +
                                 "\"; draw one figure per entry");
                return std::nullopt;
            }
            key = name;
            op.figure = figure;
        }
        if (!key) {
            error(where,
                  "needs one of \"rect\", \"roundRect\", \"circle\", \"ellipse\", \"polygon\", \"path\"");
            return std::nullopt;
        }
        const Json& v = body[key];
        if (op.figure == DrawOp::Figure::Path) {
            if (!v.is_string()) {
                wrongType(where, "path", "a string of path data (\"M 0 0 L 10 0 Z\")", v);
                return std::nullopt;
            }
            PathParse p = parsePath(v.get<std::string>());
            if (!p.error.empty()) {
                error(where, "path: " + p.error);
                return std::nullopt;
            }
            op.path = std::move(p.segments);
        } else {
            auto args = numbers(v, where, key);
            if (!args) return std::nullopt;
            std::size_t n = args->size();
            bool ok = true;
            switch (op.figure) {
            case DrawOp::Figure::Rect:
            case DrawOp::Figure::Ellipse:
                ok = n == 4;
                break;
            case DrawOp::Figure::RoundRect:
                ok = n == 5 || n == 6;
                // One radius serves both axes: [0, 0, 100, 40, 8] becomes [0, 0, 100, 40, 8, 8],
                // so a round rectangle leaves here with six numbers. n still holds the count from
                // the file.
                if (n == 5) args->push_back((*args)[4]);
                break;
            case DrawOp::Figure::Circle:
                ok = n == 3;
                break;
            case DrawOp::Figure::Polygon:
                // Pairs of x and y, and at least three points: 6 and 8 numbers pass, 4 and 7 do
                // not.
                ok = n >= 6 && n % 2 == 0;
                break;
            case DrawOp::Figure::Path:
                break;
            }
            if (!ok) {
                // Indexed by the figure's enum value, so these texts must stay in the order of
                // DrawOp::Figure.
                static constexpr const char* expected[] = {"[x, y, width, height]",
                                                           "[x, y, width, height, radius] or [..., rx, ry]",
                                                           "[cx, cy, radius]",
                                                           "[x, y, width, height]",
                                                           "[x1, y1, x2, y2, x3, y3, ...]",
                                                           ""};
                error(where, std::string("\"") + key + "\" should be " +
                                 expected[static_cast<int>(op.figure)] + ", not " + v.dump());
                return std::nullopt;
            }
            op.args = std::move(*args);
        }
        op.fill = color(body, "fill", where);
        if (auto it = body.find("line"); it != body.end()) {
            if (it->is_string()) {
                // A bare colour means a line of thickness 1. The object form starts from thickness
                // 1 and opaque black, and each field given replaces its part.
                if (auto c = color(body, "line", where)) op.line = LineStyle{1, *c};
            } else if (checkKeys(*it, where + " line", {"width", "color"})) {
                LineStyle line{number(*it, "width", where + " line").value_or(1), Color{0, 0, 0, 255}};
                if (it->contains("color"))
                    if (auto c = color(*it, "color", where + " line")) line.color = *c;
                // Zero and negative widths leave the line out; a figure that also has a valid fill
                // is still drawn with the fill alone.
                if (line.thickness > 0)
                    op.line = line;
                else
                    error(where, "a line's \"width\" must be above 0");
            }
        }
        // A figure with one valid part is kept even if the other failed. Only when neither is
        // usable does it go.
        if (!op.fill && !op.line) {
            // A colour that did not parse has had its line already.
            if (body.contains("fill") || body.contains("line")) return std::nullopt;
            error(where, "draws nothing: give it a \"fill\" or a \"line\"");
            return std::nullopt;
        }
        return op;
    }

    // Fields that are absent or wrong stay unset, and applyText in the library then leaves the
    // TextField's own setting in place. A text symbol is therefore usable even with errors in it.
    TextDef parseText(const Json& body, const std::string& where,
                      std::initializer_list<std::string_view> extra) {
        TextDef t;
        std::vector<std::string_view> keys(extra);
        for (std::string_view k :
             {"width", "height", "text", "html", "font", "size", "color", "bold", "align", "leading",
              "wordWrap", "multiline", "selectable", "condenseWhite", "autoSize"})
            keys.push_back(k);
        // The empty definition is still returned, so the symbol exists and children that refer to
        // it resolve.
        if (!body.is_object()) {
            error(where, std::string("expected an object, not ") + typeName(body));
            return t;
        }
        for (const auto& [key, value] : body.items()) {
            (void)value;
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                error(where, "unknown field \"" + key + "\"");
        }
        t.width = number(body, "width", where);
        t.height = number(body, "height", where);
        t.text = string(body, "text", where);
        t.html = string(body, "html", where);
        // Both are kept in the definition; applyText is what prefers the html.
        if (t.text && t.html) error(where, "has both \"text\" and \"html\"; the html is shown");
        t.font = string(body, "font", where);
        t.size = number(body, "size", where);
        if (auto c = color(body, "color", where)) {
            // "#ff000080" is reported, and its red is used without the alpha.
            if (c->a != 255) error(where, "a text colour has no alpha; it is drawn opaque");
            t.color = c->rgb();
        }
        t.bold = boolean(body, "bold", where);
        if (auto a = string(body, "align", where)) {
            static constexpr std::pair<const char*, TextAlign> aligns[] = {
                {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
            auto it = std::find_if(std::begin(aligns), std::end(aligns),
                                   [&](const auto& p) { return *a == p.first; });
            if (it == std::end(aligns))
                error(where, "align \"" + *a + "\" is not left, center or right");
            else
                t.align = it->second;
        }
        if (auto a = string(body, "autoSize", where)) {
            if (*a == "none")
                t.autoSize = TextAutoSize::None;
            else if (*a == "left")
                t.autoSize = TextAutoSize::Left;
            else
                error(where, "autoSize \"" + *a + "\" is not none or left");
        }
        t.leading = number(body, "leading", where);
        t.wordWrap = boolean(body, "wordWrap", where);
        t.multiline = boolean(body, "multiline", where);
        t.selectable = boolean(body, "selectable", where);
        t.condenseWhite = boolean(body, "condenseWhite", where);
        return t;
    }

    std::string source_;
    std::filesystem::path folder_;
    // Grows while a clip is still being parsed, so hold an index into it across such calls, not a
    // reference.
    std::vector<SymbolDef> symbols_;
    int errors_ = 0;
};

} // namespace

// These names are the words accepted for "kind" in the file as well as the ones used in messages,
// so changing one changes the file format.
std::string_view symbolKindName(SymbolKind kind) {
    switch (kind) {
    case SymbolKind::Clip:
        return "clip";
    case SymbolKind::Shape:
        return "shape";
    case SymbolKind::Text:
        return "text";
    case SymbolKind::Svg:
        return "svg";
    case SymbolKind::Sound:
        return "sound";
    }
    // Reached only by a value outside the enumeration, which the switch does not cover.
    return "clip";
}

// Searches the names from symbolKindName, so the two directions cannot disagree. The match is
// exact, case included. A new kind must be added to the list here, or the file cannot name it.
std::optional<SymbolKind> symbolKindFromName(std::string_view name) {
    for (SymbolKind k :
         {SymbolKind::Clip, SymbolKind::Shape, SymbolKind::Text, SymbolKind::Svg, SymbolKind::Sound})
        if (symbolKindName(k) == name) return k;
    return std::nullopt;
}

// Turns the parser's byte count into a line and column. For "{", a line break, two spaces and "x",
// byte 5 gives offset 4; the break at offset 1 moves to the next line, which starts at 2, so the
// column is 4 - 2 + 1 = 3. Columns count bytes, so a character of several UTF-8 bytes takes
// several columns. Byte 0 is treated like the first byte.
TextPosition textPosition(std::string_view text, std::size_t byte) {
    // The parser counts from 1 and may point one past the end.
    std::size_t offset = std::min(byte > 0 ? byte - 1 : 0, text.size());
    TextPosition at;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++at.line;
            lineStart = i + 1;
        }
    }
    at.column = static_cast<int>(offset - lineStart) + 1;
    return at;
}

// Uses a new Parser for each text, so neither symbols nor error counts carry over from one file to
// the next. Duplicates across files are found later, in Library::State::add.
ParsedFile parseLibraryText(std::string_view text, const std::string& source,
                            const std::filesystem::path& folder) {
    return Parser(source, folder).run(text);
}

} // namespace rt
