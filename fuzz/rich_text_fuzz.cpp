// The rich-text subset of text fields, and its round trip.
#include "runtime/app/Runtime.h"
#include "runtime/display/TextField.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Text fields lay out with the runtime's fonts.
    static rt::Runtime runtime;
    auto field = rt::make<rt::TextField>();
    field->setHtmlText(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string once = field->htmlText();
    field->setHtmlText(once);
    (void)field->text();
    return 0;
}
