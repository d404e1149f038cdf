// The application descriptor: XML read namespace-aware.
#include "runtime/app/AppDescriptor.h"

#include <cstdint>
#include <string_view>

// Hands the raw bytes to the parser and ignores the result, since a refusal is an ordinary
// outcome.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    rt::AppDescriptor::parse(std::string_view(reinterpret_cast<const char*>(data), size), &why);
    return 0;
}
