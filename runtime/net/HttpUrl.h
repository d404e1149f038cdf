#pragma once
// Building the address of a request: the base must be an absolute http or https URL; query
// parameters are appended to whatever query it already has, names and values percent-encoded
// (everything but A-Z a-z 0-9 - . _ ~, so a space is %20 and never '+').
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct QueryParam {
    std::string name{};
    std::string value{};
};

std::string percentEncode(std::string_view text);

// nullopt when the base is not usable; then *whyNot (when given) says why, in a few words.
std::optional<std::string> buildHttpUrl(std::string_view base, const std::vector<QueryParam>& query,
                                        std::string* whyNot = nullptr);

} // namespace rt
