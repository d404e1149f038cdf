/*
 * Formats numbers and call stacks for debug lines. numberText and stackText are independent of
 * each other and keep no state. stackText collects raw frames and passes each through
 * readableFrame, which falls back to less readable text when a name cannot be decoded.
 */
#include "omrik/wit/utils/Text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>

namespace omrik::wit::utils {

std::string numberText(double value) {
    // NaN and the infinities are handled first because to_chars would spell them "nan" and "inf".
    // The shortest form of a double takes at most 24 characters, so 32 are enough.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0"; // also -0
    std::array<char, 32> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return ec == std::errc() ? std::string(buf.data(), end) : std::string();
}

namespace {

// "binary(_ZN5omrik3fooEv+0x1c) [0x...]" -> "omrik::foo()"; anything else as it came.
std::string readableFrame(const char* raw) {
    std::string line = raw;
    auto open = line.find('(');
    // The search starts at the parenthesis so that a plus sign in the binary's path is not taken
    // for the offset.
    auto plus = line.find('+', open == std::string::npos ? 0 : open);
    // A frame without a symbol, such as "app(+0x1c)", has the plus right after the parenthesis and
    // is returned whole.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    // Plain C names such as "main" do not demangle and are shown as they are.
    return status == 0 && name ? std::string(name.get()) : mangled;
}

} // namespace

std::string stackText() {
    std::array<void*, 64> frames{};
    int n = backtrace(frames.data(), static_cast<int>(frames.size()));
    // backtrace_symbols allocates one block for the array and its strings, so a single free
    // releases both; when it returns null, each frame prints as "?".
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames.data(), n), &std::free);
    std::string text;
    // Frame 0 is stackText itself.
    for (int i = 1; i < n; ++i) {
        if (!text.empty()) text += '\n';
        text += "\tat ";
        text += symbols ? readableFrame(symbols.get()[i]) : std::string("?");
    }
    return text;
}

} // namespace omrik::wit::utils
