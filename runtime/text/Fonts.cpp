/*
 * Fills a runtime's table of faces by name, which Fonts::get searches when it opens a font. The
 * constructor only records paths and opens nothing, so a missing file shows up at the first
 * request for that face.
 */
#include "runtime/text/detail/FontsState.h"

#include <algorithm>
#include <cctype>

namespace rt::detail {

FontsState::FontsState(const std::filesystem::path& fontFolder) {
    std::string dir = fontFolder.string();
    add("DejaVu Sans", {dir + "/DejaVuSans.ttf", dir + "/DejaVuSans-Bold.ttf"});
    add("DejaVu Sans Bold", {dir + "/DejaVuSans-Bold.ttf", dir + "/DejaVuSans-Bold.ttf"});
}

// Closes the fonts; the font library itself stays initialised for the process.
FontsState::~FontsState() = default;

// Both maps share the lower-case key and must change together: Fonts::get finds the files in one
// and then reads the name from the other.
void FontsState::add(std::string name, FaceFiles files) {
    std::string k = key(name);
    faces[k] = std::move(files);
    displayNames[k] = std::move(name);
}

std::string FontsState::key(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace rt::detail
