/*
 * Reads a descriptor in three stages: load() brings in the file under a size limit, parseText()
 * builds the XML tree, and fromDocument() checks the root and copies the values out. parse()
 * enters at the second stage. A failure at any stage ends in fail(), which logs it and gives
 * nullopt. A missing element is no failure: pugixml's null nodes pass through the lookups and come
 * out as empty text.
 */
#include "runtime/app/AppDescriptor.h"

#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/core/RegularFile.h"

#include <cerrno>
#include <pugixml.hpp>

namespace rt {
namespace {

// 1,048,576 bytes. The message in load() spells the limit out as 1 MiB, so change both together.
constexpr std::uintmax_t kMaxBytes = 1u << 20;

// "a:id" gives "a"; a name without a colon gives an empty prefix, which namespaceOf takes to mean
// the default namespace.
std::string_view prefixOf(std::string_view qualified) {
    std::size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon);
}

std::string_view localNameOf(std::string_view qualified) {
    std::size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

// The namespace URI an element's prefix (or the default namespace, for no prefix) is bound to, by
// the nearest declaration on the element or its ancestors. Empty when unbound.
std::string_view namespaceOf(pugi::xml_node element) {
    // pugixml keeps names as written and does not resolve namespaces, so it is done by hand here:
    // "a:id" looks for the attribute xmlns:a, plain "id" for xmlns.
    std::string_view prefix = prefixOf(element.name());
    std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    // Walks from the element outwards, so an inner declaration hides an outer one. The document
    // node above the root is not an element and ends the loop; a null node never enters it.
    for (pugi::xml_node node = element; node.type() == pugi::node_element; node = node.parent()) {
        // Tests that the attribute exists, not that it has a value: an empty xmlns stops the
        // search and so cancels an outer default. The returned view points into the document and
        // must not outlive it.
        if (pugi::xml_attribute declared = node.attribute(attribute.c_str())) return declared.value();
    }
    return {};
}

// The name is compared first, so the walk up the tree is made only for elements whose local name
// fits.
bool isOurs(pugi::xml_node node, std::string_view localName) {
    return node.type() == pugi::node_element && localNameOf(node.name()) == localName &&
           namespaceOf(node) == AppDescriptor::kNamespace;
}

// A null parent has no children, so lookups can be chained without checking each step.
pugi::xml_node ourChild(pugi::xml_node parent, std::string_view localName) {
    for (pugi::xml_node child : parent.children()) {
        if (isOurs(child, localName)) return child;
    }
    return {};
}

std::string trimmed(std::string text) {
    const char* space = " \t\r\n";
    std::size_t first = text.find_first_not_of(space);
    // Empty or all-blank text has no first character to keep, and substr would throw if given npos
    // as its start.
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(space);
    // For " ab " first is 1 and last is 2, so the length is 2.
    return text.substr(first, last - first + 1);
}

// The element's own text and CDATA, not that of its children.
std::string textOf(pugi::xml_node element) {
    std::string text;
    // Text broken up by a child element or a CDATA section arrives as several nodes. They are
    // joined with nothing between them, and trimming waits until the end so that blanks inside the
    // value survive.
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return trimmed(std::move(text));
}

std::string childText(pugi::xml_node parent, std::string_view localName) {
    return textOf(ourChild(parent, localName));
}

std::optional<AppDescriptor> fail(std::string_view source, std::string reason, std::string* whyNot) {
    // Logged before the next line moves the reason away.
    Log::error("app descriptor " + std::string(source) + ": " + reason);
    if (whyNot) *whyNot = std::move(reason);
    return std::nullopt;
}

std::optional<AppDescriptor> fromDocument(const pugi::xml_document& document, std::string_view source,
                                          std::string* whyNot) {
    pugi::xml_node root = document.document_element();
    if (!isOurs(root, "application")) {
        // A null root has an empty name, so the message says "nothing" instead.
        std::string found = root ? std::string(root.name()) : std::string("nothing");
        return fail(source,
                    "the root is not <application> in namespace " + std::string(AppDescriptor::kNamespace) +
                        " (found <" + found + "> in \"" + std::string(namespaceOf(root)) + "\")",
                    whyNot);
    }
    AppDescriptor descriptor;
    descriptor.id = childText(root, "id");
    descriptor.versionNumber = childText(root, "versionNumber");
    descriptor.filename = childText(root, "filename");
    descriptor.name = childText(root, "name");
    pugi::xml_node window = ourChild(root, "initialWindow");
    descriptor.fullScreen = childText(window, "fullScreen");
    descriptor.aspectRatio = childText(window, "aspectRatio");
    descriptor.renderMode = childText(window, "renderMode");
    // Goes over the children directly because ourChild would stop at the first extensionID.
    // Repeated and empty identifiers are kept as they come.
    for (pugi::xml_node child : ourChild(root, "extensions").children()) {
        if (isOurs(child, "extensionID")) descriptor.extensionIds.push_back(textOf(child));
    }
    return descriptor;
}

std::optional<AppDescriptor> parseText(std::string_view xml, std::string_view source, std::string* whyNot) {
    pugi::xml_document document;
    // load_buffer parses its own copy of the bytes. The tree dies with this function, which is why
    // the descriptor holds strings and not views.
    pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) {
        return fail(source,
                    std::string("not well-formed XML: ") + result.description() + " at byte " +
                        std::to_string(result.offset),
                    whyNot);
    }
    return fromDocument(document, source, whyNot);
}

} // namespace

std::optional<AppDescriptor> AppDescriptor::load(const std::filesystem::path& path, std::string* whyNot) {
    // Read here rather than by pugixml: it takes the size of whatever it is given (a folder, a
    // device) at its word.
    // A FIFO in its place must not block start-up: the kind is checked on the open file.
    RegularFileRead read = readRegularFile(path, kMaxBytes);
    // A missing file and one over the limit are tested first to get their own wording; other read
    // failures fall to the general message below.
    if (read.err == ENOENT) return fail(path.string(), "cannot read the file: it does not exist", whyNot);
    if (read.tooLarge) return fail(path.string(), "the file is larger than 1 MiB", whyNot);
    if (!read.ok()) return fail(path.string(), "cannot read the file: " + read.whyNot(), whyNot);
    const std::string& text = read.text;
    return parseText(text, path.string(), whyNot);
}

std::optional<AppDescriptor> AppDescriptor::parse(std::string_view xml, std::string* whyNot) {
    // With no path to name, "(text)" marks the source in the log line.
    return parseText(xml, "(text)", whyNot);
}

std::filesystem::path AppDescriptor::defaultPath() {
    return Runtime::current().options().assetFolder / "app.xml";
}

} // namespace rt
