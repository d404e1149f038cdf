#pragma once
// The library sounds: what <folder>/sounds.json lists, looked up by name.
//
// Index format, version 1 (written by tools/soundgen):
//     { "format": "shopgame-sounds", "version": 1,
//       "sounds": [ { "name": "pop_sound", "file": "pop_sound.wav", "durationMs": 120 }, ... ] }
// "file" is a plain file name inside the folder (no separators, so an entry cannot reach outside
// it); "durationMs" is the length of one play, > 0. Other keys are ignored. A bad entry is skipped
// with one error line; the rest still load.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct SoundInfo {
    std::string name{};
    std::filesystem::path file{}; // absolute or relative to the working folder, as the folder was given
    double durationMs = 0;        // one play
};

class SoundLibrary {
  public:
    // nullopt, with one error line, when the index is missing, unreadable or not a version-1 index.
    static std::optional<SoundLibrary> load(const std::filesystem::path& folder);

    const SoundInfo* find(std::string_view name) const;
    // In byte order.
    std::vector<std::string> names() const;
    std::size_t size() const { return sounds_.size(); }

  private:
    std::map<std::string, SoundInfo, std::less<>> sounds_;
};

} // namespace rt
