// The remote configuration's two documents, read as the game reads them: the input up to its
// first NUL byte is the main document, the rest the data document (without a NUL, both are the
// whole input); each line is also tried as a number, a colour and a switch.
#include "cls/utils/XMLReading.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto nul = input.find('\0');
    const std::string mainText(input.substr(0, nul));
    const std::string dataText(nul == std::string_view::npos ? input : input.substr(nul + 1));

    std::size_t n = 0;
    for (std::size_t start = 0; start <= mainText.size();) {
        const auto end = std::min(mainText.find('\n', start), mainText.size());
        const std::string_view line = std::string_view(mainText).substr(start, end - start);
        n += cls::utils::colourOf(line) + cls::utils::switchOf(line) + (cls::utils::numberOf(line) > 0);
        start = end + 1;
    }

    pugi::xml_document main, dataDocument;
    if (cls::utils::parseDocument(main, mainText)) return 0;
    const auto entry = cls::utils::readMainDocument(main, "air.com.shopgame.kids");
    if (!entry.entry || cls::utils::parseDocument(dataDocument, dataText)) return 0;
    const auto values = cls::utils::readDataDocument(main, dataDocument, entry.activeSWC);
    const auto [first, second] = cls::utils::messageLines(values.message);
    n += first.size() + second.size() + values.swcxml.size() + values.colorID + values.bgcolor;
    // Used, so the reads are not dropped as dead code.
    return n == 0 && size > (1u << 30) ? -1 : 0;
}
