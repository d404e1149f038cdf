#pragma once
// One part of a log line: a text, a Boolean, a number, or nothing. A part that is false, 0, NaN,
// the empty text, null or absent is empty and is left out of the line.
//
// Numbers print as the game has always shown them: whole numbers without a decimal point ("3"),
// others in their shortest exact form ("0.3"), from 1e21 up and below 1e-6 with an exponent
// ("1e+21", "1.5e-7"), and "Infinity" / "-Infinity".
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace cls::utils {

class LogPart {
  public:
    LogPart() = default;
    LogPart(std::nullptr_t) {}
    LogPart(const char* text) : kind_(text ? Kind::Text : Kind::Empty), text_(text ? text : "") {}
    LogPart(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    LogPart(std::string_view text) : kind_(Kind::Text), text_(text) {}
    LogPart(bool value) : kind_(Kind::Bool), number_(value ? 1 : 0) {}
    LogPart(char c) : kind_(Kind::Text), text_(1, c) {}
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, bool> && !std::same_as<T, char>) LogPart(T value)
        : kind_(Kind::Number), number_(static_cast<double>(value)) {}

    bool empty() const;
    // The part as it appears in a line; empty parts give "".
    std::string text() const;

    static std::string formatNumber(double value);

  private:
    enum class Kind { Empty, Text, Bool, Number };
    Kind kind_ = Kind::Empty;
    std::string text_;
    double number_ = 0;
};

} // namespace cls::utils
