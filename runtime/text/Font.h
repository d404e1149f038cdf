#pragma once
// Fonts for laying out and measuring text (the renderer draws with the same ones), opened once per
// (face, pixel size, bold) and kept by the current runtime until it ends. Faces are looked up by
// name: "DejaVu Sans" and "DejaVu Sans Bold" are built in (from RuntimeOptions::fontFolder),
// registerFace adds others, and any other name falls back to DejaVu Sans. Main thread only.
// The SDL_ttf side lives in sdl/TtfFont.cpp.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rt {

class Font {
  public:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The face this font was resolved to (a registered or built-in name, never an unknown one).
    const std::string& face() const { return face_; }
    int size() const { return size_; }
    bool bold() const { return bold_; }

    // Pixels above and below the baseline (both positive).
    double ascent() const { return ascent_; }
    double descent() const { return descent_; }
    double height() const { return ascent_ + descent_; }
    // Advance width of a UTF-8 string in pixels, kerning included. Remembers recent answers.
    double measure(std::string_view utf8) const;

    // The backend's font object (a TTF_Font*), for the renderer.
    void* handle() const;

  private:
    std::unique_ptr<Impl> impl_;
    std::string face_;
    int size_ = 0;
    bool bold_ = false;
    double ascent_ = 0, descent_ = 0;
    mutable std::unordered_map<std::string, double> widths_;
};

class Fonts {
  public:
    // Sizes are rounded to whole pixels and clamped to 1..512. Null only when no font file of the face
    // or of the fallback can be opened (logged once per file).
    static const Font* get(std::string_view face, double size, bool bold = false);
    // Makes a face available by name; the bold file is used when bold is asked for (the regular one
    // when it is empty). Later registrations of a name replace earlier ones for fonts not yet opened.
    static void registerFace(std::string name, std::string regularPath, std::string boldPath = {});
};

} // namespace rt
