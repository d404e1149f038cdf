#pragma once
// The fonts of one runtime (see Font.h): the faces known by name, the fonts opened so far, and the
// files that would not open (so each is logged once).
#include "runtime/text/Font.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace rt::detail {

struct FaceFiles {
    std::string regular;
    std::string bold;
};

struct FontsState {
    // The built-in faces come from the runtime's font folder.
    explicit FontsState(const std::filesystem::path& fontFolder);
    ~FontsState();
    FontsState(const FontsState&) = delete;
    FontsState& operator=(const FontsState&) = delete;

    void add(std::string name, FaceFiles files);
    // Faces are found whatever the case of their name.
    static std::string key(std::string_view name);

    std::map<std::string, FaceFiles> faces; // by lower-case name
    std::map<std::string, std::string> displayNames;
    std::map<std::tuple<std::string, int, bool>, std::unique_ptr<Font>> open;
    std::set<std::string> failedFiles;
    bool libraryReady = false;
};

} // namespace rt::detail
