#pragma once
// The asset library: symbols by name, read from JSON files (one per screen or dialog, plus shared
// ones; the format is in assets/README.md), and made into display objects on request.
//
// create(name) gives a new instance each call: a MovieClip for a clip (frame 1 built, every child
// made and named, frame scripts and the behaviour bound in code installed), a Shape, a TextField or
// a VectorImage. A clip's Timeline is built once, on its first instance, and shared by all.
// Children are made through the library when their frames come, so a clip made from a library
// that has since been destroyed simply gets no new children.
//
// Errors are one line each through Log::error and never stop the rest: a missing symbol gives
// nullptr and names the symbol and the file that asked for it (once per referring symbol); a
// malformed file names its line and column and loads nothing while the other files load; a
// symbol that contains itself, directly or through others, is reported and the child closing
// the loop is left out.
//
// Bindings (behaviours, frame scripts) may be made before or after loading; they apply to
// instances created afterwards.
#include "runtime/assets/SymbolDef.h"
#include "runtime/display/MovieClip.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Library {
  public:
    using Behaviour = std::function<void(MovieClip&)>;

    Library();
    ~Library();
    // Instances and timelines hold weak references into the library, so it stays where it is made.
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Every *.json file under the folder, subfolders included, in path order. Returns false when
    // the folder is missing or any file had an error (the rest is loaded all the same).
    bool loadFolder(const std::filesystem::path& folder);
    // Only a regular file of at most kMaxFileBytes is read.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    bool loadFile(const std::filesystem::path& file);
    // JSON text in memory; `source` names it in error lines and SVG files resolve against `folder`.
    bool loadText(std::string_view json, const std::string& source, const std::filesystem::path& folder = {});

    // A new instance, or nullptr (and an error line) when there is no such display symbol.
    DisplayObjectPtr create(std::string_view name);
    // As create, for a symbol that must be a clip.
    MovieClipPtr createClip(std::string_view name);
    // Makes a clip of a code class (a screen, a dialog) carry a clip symbol's frames, children,
    // frame scripts and behaviour, as create does for its own clips. False (and an error line)
    // when there is no such clip symbol.
    bool applySymbol(MovieClip& clip, std::string_view name);
    // A new T(args...) carrying the symbol; null when the symbol is missing.
    template <class T, class... Args> std::shared_ptr<T> createAs(std::string_view name, Args&&... args) {
        auto clip = std::make_shared<T>(std::forward<Args>(args)...);
        return applySymbol(*clip, name) ? clip : nullptr;
    }

    // Applied to every new instance of a clip whose "behaviour" is `behaviourClass`, after its
    // frame 1 is built and its frame scripts are installed. A later binding replaces an earlier one.
    void bindBehaviour(std::string behaviourClass, Behaviour behaviour);
    // Installed with MovieClip::addFrameScript on every new instance of the symbol.
    void bindFrameScript(std::string symbol, int frame, MovieClip::FrameScript script);

    // Queries, for checks that the names the game asks for exist. Unknown symbols give empty answers.
    // Every symbol, sorted; inline ones are named "<parent>/<child>".
    std::vector<std::string> symbolNames() const;
    bool hasSymbol(std::string_view name) const;
    // The parsed definition, or null.
    const SymbolDef* definition(std::string_view name) const;
    std::optional<SymbolKind> kindOf(std::string_view name) const;
    // Instance names of a clip's children over all its frames, bottom first, each once.
    std::vector<std::string> childNames(std::string_view name) const;
    // Whether a dotted path of instance names ("bg.doors.door1") leads from the symbol to a child
    // on some frame of each clip along the way.
    bool hasChildPath(std::string_view name, std::string_view path) const;
    // 0 for anything but a clip.
    int totalFrames(std::string_view name) const;
    std::vector<FrameLabel> labels(std::string_view name) const;
    std::string behaviourOf(std::string_view name) const;
    // Frames the file says carry a frame script.
    std::vector<int> scriptFrames(std::string_view name) const;
    // The generated sound a sound symbol stands for.
    std::optional<std::string> soundFile(std::string_view name) const;

    // Children that name a symbol the library does not have, as "parent -> missing (file)".
    std::vector<std::string> unresolvedReferences() const;
    // Bindings that cannot apply and declarations left unbound: a frame script for an unknown
    // symbol or a frame it does not have, a declared script frame with no script bound, a
    // behaviour named by a clip with nothing bound to it. One readable line each.
    std::vector<std::string> bindingProblems() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace rt
