#pragma once
// A screen's art named once: a table of (member, path) pairs that one call resolves against the
// screen's children, and that the library check walks against the screen's symbol.
//
// A path is instance names joined by dots, from the screen ("prompt_cantar.cantar.hitZone"). A
// member is a rt::MovieClipPtr (the piece must be a clip), a rt::DisplayObjectPtr (anything), or a
// std::array of clips whose path holds '#' for the number ("bg.item#", numbered from `first`).
// Members may be the screen's own or a base class's (&WeighingScreen::hint_, a LevelShell member,
// in the weighing table). A piece only some screens have (the shell's hint) is Art::Optional: not
// logged when missing, not required by the check; a screen that needs it names it again, required.
//
// clang-format off
//     const utils::ArtTable<WeighingScreen>& WeighingScreen::art() {
//         static const utils::ArtTable<WeighingScreen> table{
//             {&WeighingScreen::bg_, "bg"},
//             {&WeighingScreen::items_, "bg.item#", 1},
//         };
//         return table;
//     }
// clang-format on
//
// bind() stores what it finds (null for what is missing, so the screen skips what needs it) and
// logs one line per missing path: "[ART]: Level1Screen has no clip bg.item7".
#include "runtime/display/Container.h"
#include "runtime/display/MovieClip.h"

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace cls::utils {

enum class Art { Required, Optional };

// One path a table names, numbers filled in, whether it must be a clip and whether it may be missing.
struct ArtPath {
    std::string path;
    bool clip = false;
    bool optional = false;
};

// The object at the end of the path, or null.
rt::DisplayObjectPtr findArt(const rt::Container& root, std::string_view path);
// Whether the path leads to something of the right kind.
bool artFits(const rt::Container& root, const ArtPath& path);
void logMissingArt(const std::string& screen, const ArtPath& path);

template <class S> class ArtTable {
  public:
    class Entry {
      public:
        template <class B>
        Entry(rt::MovieClipPtr B::*member, std::string_view path, Art need = Art::Required)
            : pattern_(path), clip_(true), optional_(need == Art::Optional),
              store_([member](S& s, std::size_t, const rt::DisplayObjectPtr& found) {
                  s.*member = std::dynamic_pointer_cast<rt::MovieClip>(found);
              }) {}
        template <class B>
        Entry(rt::DisplayObjectPtr B::*member, std::string_view path, Art need = Art::Required)
            : pattern_(path), optional_(need == Art::Optional),
              store_([member](S& s, std::size_t, const rt::DisplayObjectPtr& found) { s.*member = found; }) {}
        template <class B, std::size_t N>
        Entry(std::array<rt::MovieClipPtr, N> B::*member, std::string_view pattern, int first)
            : pattern_(pattern), first_(first), count_(N), clip_(true),
              store_([member](S& s, std::size_t i, const rt::DisplayObjectPtr& found) {
                  (s.*member)[i] = std::dynamic_pointer_cast<rt::MovieClip>(found);
              }) {}

        std::size_t count() const { return count_; }
        ArtPath path(std::size_t i) const {
            std::string p = pattern_;
            if (auto hash = p.find('#'); hash != std::string::npos)
                p.replace(hash, 1, std::to_string(first_ + static_cast<int>(i)));
            return {p, clip_, optional_};
        }
        void store(S& screen, std::size_t i, const rt::DisplayObjectPtr& found) const {
            store_(screen, i, found);
        }

      private:
        std::string pattern_;
        int first_ = 0;
        std::size_t count_ = 1;
        bool clip_ = false;
        bool optional_ = false;
        std::function<void(S&, std::size_t, const rt::DisplayObjectPtr&)> store_;
    };

    ArtTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    std::vector<ArtPath> paths() const {
        std::vector<ArtPath> out;
        for (const auto& e : entries_)
            for (std::size_t i = 0; i < e.count(); ++i) out.push_back(e.path(i));
        return out;
    }

    void bind(S& screen) const {
        for (const auto& e : entries_)
            for (std::size_t i = 0; i < e.count(); ++i) {
                const ArtPath p = e.path(i);
                auto found = findArt(screen, p.path);
                if (!found || (p.clip && !dynamic_cast<rt::MovieClip*>(found.get()))) {
                    if (!p.optional) logMissingArt(screen.name(), p);
                    found = nullptr;
                }
                e.store(screen, i, found);
            }
    }

  private:
    std::vector<Entry> entries_;
};

} // namespace cls::utils
