/*
 * Turns a value that is empty, text, a flag or a number into log text. text() asks empty() first,
 * so zero, NaN and false come out as an empty string, and formatNumber() writes the other numbers.
 */
#include "cls/utils/LogPart.h"

#include <charconv>
#include <cmath>

namespace cls::utils {

bool LogPart::empty() const {
    switch (kind_) {
    case Kind::Empty:
        return true;
    case Kind::Text:
        return text_.empty();
    case Kind::Bool:
    case Kind::Number:
        return number_ == 0 || std::isnan(number_);
    }
    return true;
}

std::string LogPart::text() const {
    if (empty()) return {};
    switch (kind_) {
    case Kind::Text:
        return text_;
    case Kind::Bool:
        // False counts as empty and has already returned above.
        return "true";
    case Kind::Number:
        return formatNumber(number_);
    case Kind::Empty:
        break;
    }
    return {};
}

std::string LogPart::formatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    char buf[64];
    double magnitude = std::fabs(value);
    // Plain digits are kept from 1e-6 to just below 1e21, which also keeps the result well within
    // the buffer.
    bool scientific = magnitude >= 1e21 || magnitude < 1e-6;
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value,
                                   scientific ? std::chars_format::scientific : std::chars_format::fixed);
    std::string out(buf, ec == std::errc() ? end : buf);
    if (scientific) {
        // "1.5e-07" -> "1.5e-7": the exponent without leading zeros.
        auto e = out.find('e');
        // For "1e-07" the e is at 1, so digits starts at 3, after the sign; the last digit is
        // kept.
        if (e != std::string::npos && e + 2 < out.size()) {
            std::size_t digits = e + 2;
            while (digits + 1 < out.size() && out[digits] == '0') out.erase(digits, 1);
        }
    }
    return out;
}

} // namespace cls::utils
