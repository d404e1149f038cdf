#pragma once
// Texts of the framework's debug lines.
#include <string>

namespace omrik::wit::utils {

// A number as the framework prints it: the shortest text that reads back as the same double
// ("1.6", "0.5", "800", "1.3333333333333333"), "NaN" and "Infinity" / "-Infinity".
std::string numberText(double value);

// The current call stack, one frame a line, innermost first (without this function).
std::string stackText();

} // namespace omrik::wit::utils
