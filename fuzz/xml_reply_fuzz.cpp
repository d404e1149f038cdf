// An HTTP reply read as XML, parsed as downloads parse it, then walked.
#include <cstdint>
#include <pugixml.hpp>

namespace {
std::size_t walk(const pugi::xml_node& node, int depth) {
    std::size_t n = 1;
    if (depth > 64) return n;
    for (const auto& attribute : node.attributes()) n += std::string_view(attribute.value()).size() > 0;
    for (const auto& child : node.children()) n += walk(child, depth + 1);
    return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document document;
    if (document.load_buffer(data, size)) walk(document, 0);
    return 0;
}
