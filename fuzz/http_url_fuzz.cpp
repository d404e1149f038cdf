// Addresses built from settings and replies: a base and query pairs, split from the input at NULs.
#include "runtime/net/HttpUrl.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> parts{""};
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(data[i]);
    }
    std::vector<rt::QueryParam> query;
    for (std::size_t i = 1; i + 1 < parts.size(); i += 2) query.push_back({parts[i], parts[i + 1]});
    std::string why;
    rt::buildHttpUrl(parts[0], query, &why);
    return 0;
}
