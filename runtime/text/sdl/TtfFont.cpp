// Fonts through SDL_ttf. TTF_Init needs no video, so text lays out headless and before a window exists.
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/text/Font.h"
#include "runtime/text/detail/FontsState.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace rt {

// Owns the SDL_ttf font and carries the values the Font constructor copies out. The Font holds it
// through a unique_ptr, so the TTF_Font closes when the runtime's map of open fonts lets the Font
// go.
struct Font::Impl {
    TTF_Font* font = nullptr;
    std::string face;
    int size = 0;
    bool bold = false;
    ~Impl() {
        // After TTF_Quit the library has already let the font go.
        if (font && TTF_WasInit()) TTF_CloseFont(font);
    }
};

namespace {

using detail::FontsState;

FontsState& registry() { return Runtime::current().fonts(); }

// A failure is remembered by path alone, so a file that failed at one size is not tried again at
// another size in this runtime.
TTF_Font* openFile(FontsState& reg, const std::string& path, int size) {
    if (reg.failedFiles.count(path)) return nullptr;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
        Log::error("cannot open font " + path + ": " + TTF_GetError());
        reg.failedFiles.insert(path);
    }
    return f;
}

} // namespace

// The members after impl_ read through impl_, not through the parameter, which is already moved
// from. This works because impl_ is declared first in the class and so is initialised first.
Font::Font(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)), face_(impl_->face), size_(impl_->size), bold_(impl_->bold) {
    ascent_ = TTF_FontAscent(impl_->font);
    // SDL_ttf gives the descent as a negative offset from the baseline; a value of -5 is stored as
    // 5, so that height() can add the two.
    descent_ = -TTF_FontDescent(impl_->font);
}

// Defined here because the unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
Font::~Font() = default;

// The copy into a std::string also supplies the terminating zero that TTF_SizeUTF8 needs, which a
// string_view does not promise. A string that cannot be measured counts as width 0, and that
// answer is remembered too.
double Font::measure(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    std::string key(utf8);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(impl_->font, key.c_str(), &w, &h) != 0) w = 0;
    // Keeps the memo bounded for fields whose text keeps changing.
    if (widths_.size() > 8192) widths_.clear();
    widths_.emplace(std::move(key), double(w));
    return w;
}

void* Font::handle() const { return impl_->font; }

const Font* Fonts::get(std::string_view face, double size, bool bold) {
    FontsState& reg = registry();
    // The flag belongs to one runtime but the library to the process, so TTF_WasInit keeps a later
    // runtime from starting it twice. After a failed start the flag stays false and the next call
    // tries again.
    if (!reg.libraryReady) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            Log::error(std::string("cannot start the font library: ") + TTF_GetError());
            return nullptr;
        }
        reg.libraryReady = true;
    }
    // A NaN or infinite size becomes 12 before rounding, since lround has no defined result for
    // it. 0.3 rounds to 0 and is raised to 1; 600 is lowered to 512.
    int px = std::clamp(static_cast<int>(std::lround(std::isfinite(size) ? size : 12.0)), 1, 512);
    std::string key = FontsState::key(face);
    auto it = reg.faces.find(key);
    if (it == reg.faces.end()) {
        key = "dejavu sans";
        it = reg.faces.find(key);
    }
    const std::string& name = reg.displayNames[key];
    // The slot uses the resolved name, so an unknown face shares the fonts opened for DejaVu Sans
    // instead of opening its own.
    auto slot = std::make_tuple(name, px, bold);
    if (auto found = reg.open.find(slot); found != reg.open.end()) return found->second.get();

    const detail::FaceFiles& files = it->second;
    const std::string& path = bold && !files.bold.empty() ? files.bold : files.regular;
    TTF_Font* f = openFile(reg, path, px);
    // Recurses at most once: the second call has the fallback's key, so a failure there reaches
    // the null return below.
    if (!f && key != "dejavu sans") return get("DejaVu Sans", px, bold);
    if (!f) return nullptr;
    auto impl = std::make_unique<Font::Impl>();
    impl->font = f;
    impl->face = name;
    impl->size = px;
    impl->bold = bold;
    auto font = std::make_unique<Font>(std::move(impl));
    // The raw pointer is taken before the move into the map. It stays good as the map grows,
    // because the map holds the Font by unique_ptr.
    const Font* out = font.get();
    reg.open.emplace(slot, std::move(font));
    return out;
}

void Fonts::registerFace(std::string name, std::string regularPath, std::string boldPath) {
    registry().add(std::move(name), {std::move(regularPath), std::move(boldPath)});
}

} // namespace rt
