/*
 * Turns SVG text, read from a file or handed over directly, into a validity flag, a natural size
 * and a final size. Both constructors end in load(), which parses the text, takes the natural size
 * from the root element and then fits the requested size to it. Failures are logged rather than
 * thrown, and leave the image invalid but still sized.
 */
#include "runtime/display/VectorImage.h"

#include "runtime/core/Log.h"
#include "runtime/core/RegularFile.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace rt {
namespace {

// A length attribute in CSS pixels (96 per inch, as the rasteriser counts); 0 when absent, a
// percentage or unreadable.
double parseLength(const char* text) {
    if (!text || !*text) return 0;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text || !std::isfinite(v) || v <= 0) return 0;
    // What strtod left over is the unit: "24pt" gives v = 24 and "pt", hence 32 pixels.
    std::string unit(end);
    while (!unit.empty() && unit.back() == ' ') unit.pop_back();
    if (unit.empty() || unit == "px") return v;
    if (unit == "pt") return v * 96.0 / 72.0;
    if (unit == "pc") return v * 16.0;
    if (unit == "mm") return v * 96.0 / 25.4;
    if (unit == "cm") return v * 96.0 / 2.54;
    if (unit == "in") return v * 96.0;
    return 0;
}

bool parseViewBox(const char* text, double& w, double& h) {
    if (!text) return false;
    std::string s(text);
    // The numbers may be separated by commas or blanks; the stream below skips only white space.
    for (char& c : s)
        if (c == ',') c = ' ';
    std::istringstream in(s);
    double x, y;
    if (!(in >> x >> y >> w >> h)) return false;
    return w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h);
}

} // namespace

VectorImage::VectorImage(const std::string& path, VectorImageSize size) : label_(path) {
    // Art comes from a folder a tester may point elsewhere: only a regular file, of bounded size.
    RegularFileRead read = readRegularFile(path, kMaxFileBytes);
    if (!read.ok()) {
        Log::error("cannot read SVG " + path +
                   (read.err == ENOENT ? ""
                    : read.tooLarge    ? ": it is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB"
                                       : ": " + read.whyNot()));
        // svg_ is still empty here, so load() skips parsing, leaves the image invalid and just
        // records the requested size.
        load(size);
        return;
    }
    svg_ = std::move(read.text);
    load(size);
}

VectorImage::VectorImage(FromSource, std::string svg, VectorImageSize size, std::string label)
    : svg_(std::move(svg)), label_(std::move(label)) {
    load(size);
}

std::shared_ptr<VectorImage> VectorImage::fromSource(std::string svg, VectorImageSize size,
                                                     std::string label) {
    return std::shared_ptr<VectorImage>(
        new VectorImage(FromSource{}, std::move(svg), size, std::move(label)));
}

void VectorImage::load(VectorImageSize size) {
    valid_ = false;
    if (!svg_.empty()) {
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_buffer(svg_.data(), svg_.size());
        pugi::xml_node root = doc.document_element();
        if (!parsed || std::string_view(root.name()) != "svg") {
            Log::error("malformed SVG " + label_ +
                       (parsed ? ": no <svg> element" : std::string(": ") + parsed.description()));
        } else {
            // A missing attribute reads as an empty string, which parseLength turns into 0, so 0
            // means "not given" below.
            naturalW_ = parseLength(root.attribute("width").value());
            naturalH_ = parseLength(root.attribute("height").value());
            double vbw = 0, vbh = 0;
            bool hasViewBox = parseViewBox(root.attribute("viewBox").value(), vbw, vbh);
            if (hasViewBox) {
                // The ratio steps must come before the plain fallbacks: with width 50 and viewBox
                // "0 0 200 100" the height becomes 25, not 100. Only when neither length is given
                // is the viewBox size taken whole.
                if (naturalW_ <= 0 && naturalH_ > 0) naturalW_ = naturalH_ * vbw / vbh;
                if (naturalH_ <= 0 && naturalW_ > 0) naturalH_ = naturalW_ * vbh / vbw;
                if (naturalW_ <= 0) naturalW_ = vbw;
                if (naturalH_ <= 0) naturalH_ = vbh;
            }
            if (naturalW_ > 0 && naturalH_ > 0)
                valid_ = true;
            else
                Log::error("SVG " + label_ + " has no size (width, height or viewBox)");
        }
    }
    // Zero or negative means "not requested". With a natural size of 200 x 100, a request for
    // height 50 alone gives 100 x 50; two positive values are kept even if they change the
    // proportions. An invalid image has no ratio to use, so an unrequested side stays 0.
    double w = size.width > 0 ? size.width : 0, h = size.height > 0 ? size.height : 0;
    if (valid_) {
        if (w <= 0 && h <= 0)
            w = naturalW_, h = naturalH_;
        else if (w <= 0)
            w = h * naturalW_ / naturalH_;
        else if (h <= 0)
            h = w * naturalH_ / naturalW_;
    }
    w_ = w;
    h_ = h;
}

} // namespace rt
