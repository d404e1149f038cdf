#pragma once
// The application descriptor (assets/app.xml): who the app is and how its window starts.
//
//   <application xmlns="http://ns.example.org/app/1.0">
//     <id/> <versionNumber/> <filename/> <name/>
//     <initialWindow> <fullScreen/> <aspectRatio/> <renderMode/> </initialWindow>
//     <extensions> <extensionID/>... </extensions>
//   </application>
//
// Elements are matched by namespace URI and local name, whatever prefix the file binds the URI to;
// an element of the same name in another namespace is not ours and is skipped. Values are the
// element's text with surrounding white space trimmed; a missing element reads as empty text. When
// an element appears twice the first counts.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct AppDescriptor {
    static constexpr std::string_view kNamespace = "http://ns.example.org/app/1.0";

    std::string id; // dotted, e.g. "com.shopgame.kids"
    std::string versionNumber;
    std::string filename;
    std::string name;
    // From initialWindow.
    std::string fullScreen;
    std::string aspectRatio;
    std::string renderMode;
    // The extensionID children of extensions, in file order.
    std::vector<std::string> extensionIds;

    // A file that cannot be read, is not well-formed XML, or whose root is not <application> in
    // kNamespace gives nullopt, one "[RUNTIME]: app descriptor ..." log line, and the reason in
    // *whyNot when given.
    static std::optional<AppDescriptor> load(const std::filesystem::path& path,
                                             std::string* whyNot = nullptr);
    static std::optional<AppDescriptor> parse(std::string_view xml, std::string* whyNot = nullptr);

    // The game's own descriptor: app.xml in the runtime's asset folder.
    static std::filesystem::path defaultPath();
};

} // namespace rt
