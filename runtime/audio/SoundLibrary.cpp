/*
 * Builds the name-to-sound table from the JSON index in one folder. load reads the file under a
 * size cap, checks the header fields, then takes entries one by one, so a broken header fails the
 * whole load while a broken entry costs only itself. find and names afterwards read the finished
 * table.
 */
#include "runtime/audio/SoundLibrary.h"

#include "runtime/core/Log.h"
#include "runtime/core/RegularFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace rt {
namespace {

// The generated index is a few KiB; anything near this is not one.
constexpr std::size_t kMaxIndexBytes = 1 << 20;

// The dot names contain no separator, so they need their own test; "../a.wav" already fails on its
// slash.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

} // namespace

std::optional<SoundLibrary> SoundLibrary::load(const std::filesystem::path& folder) {
    const auto indexPath = folder / "sounds.json";
    // A FIFO or a device in its place must not block start-up or feed the parser without end.
    RegularFileRead read = readRegularFile(indexPath, kMaxIndexBytes);
    if (!read.ok()) {
        Log::error("sound index " + indexPath.string() + " cannot be read: " +
                   (read.tooLarge ? "it is larger than " + std::to_string(kMaxIndexBytes >> 20) + " MiB"
                                  : read.whyNot()));
        return std::nullopt;
    }
    // With exceptions off, a syntax error comes back as a discarded value, which the next test
    // catches.
    auto index = nlohmann::json::parse(read.text, nullptr, /*allow_exceptions=*/false);
    if (index.is_discarded() || !index.is_object() || !index.contains("format") ||
        index["format"] != "shopgame-sounds" || !index.contains("version") || index["version"] != 1 ||
        !index.contains("sounds") || !index["sounds"].is_array()) {
        Log::error("sound index " + indexPath.string() + " is not a version-1 sound index");
        return std::nullopt;
    }
    SoundLibrary library;
    for (const auto& entry : index["sounds"]) {
        // Types are checked before any get call, because nlohmann's get throws on a mismatched
        // type.
        const bool valid = entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
                           entry.contains("file") && entry["file"].is_string() &&
                           entry.contains("durationMs") && entry["durationMs"].is_number();
        std::string name = valid ? entry["name"].get<std::string>() : std::string();
        std::string file = valid ? entry["file"].get<std::string>() : std::string();
        double duration = valid ? entry["durationMs"].get<double>() : 0.0;
        if (!valid || name.empty() || !isPlainFileName(file) || !std::isfinite(duration) || duration <= 0) {
            Log::error("sound index " + indexPath.string() + ": skipping a bad entry " + entry.dump());
            continue;
        }
        // A name listed twice keeps its later entry.
        library.sounds_[name] = SoundInfo{.name = name, .file = folder / file, .durationMs = duration};
    }
    return library;
}

// The result points into this library's map, so it must not be used after the library is gone.
const SoundInfo* SoundLibrary::find(std::string_view name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> list;
    for (const auto& [name, info] : sounds_) list.push_back(name);
    return list;
}

} // namespace rt
