/*
 * Follows dotted instance names down a display tree, and offers the kind check and the log line
 * for pieces that are missing.
 */
#include "cls/utils/ArtTable.h"

#include "cls/utils/Tracer.h"

namespace cls::utils {

rt::DisplayObjectPtr findArt(const rt::Container& root, std::string_view path) {
    const rt::Container* at = &root;
    rt::DisplayObjectPtr found;
    while (!path.empty()) {
        // Names are left but the last piece was no container: "bg.item1" ends here when bg cannot
        // hold children.
        if (!at) return nullptr;
        const auto dot = path.find('.');
        found = at->getChildByName(path.substr(0, dot));
        if (!found) return nullptr;
        at = dynamic_cast<const rt::Container*>(found.get());
        // "a.b.c" looks up "a" and goes on with "b.c".
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return found;
}

bool artFits(const rt::Container& root, const ArtPath& path) {
    auto found = findArt(root, path.path);
    return found && (!path.clip || dynamic_cast<rt::MovieClip*>(found.get()));
}

void logMissingArt(const std::string& screen, const ArtPath& path) {
    Tracer::log("[ART]:", " " + screen + " has no " + (path.clip ? "clip " : "") + path.path);
}

} // namespace cls::utils
