#pragma once
// The hint-following player on a game in this process: plays only what the pointing hand shows
// (and, where a step shows no hand by design, the step's own target, which the report lists)
// until a screen of class `screen` is shown anew.
#include "HintGuide.h"
#include "runtime/testing/HintPlayer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace testsupport {

inline rt::HintReport followHint(rt::Engine& engine, std::shared_ptr<cls::ScreenManager> screens,
                                 const std::string& screen, std::uint64_t limitMs,
                                 const std::string& choice = {}) {
    rt::HintPlayer player(engine, hintGuide(std::move(screens), choice));
    return player.playUntil(screen, limitMs);
}

// The report as one message for a failed expectation.
inline std::string describe(const rt::HintReport& report) {
    std::string out = report.fault;
    for (const auto& a : report.lastActions) out += "\n  " + a;
    return out;
}

} // namespace testsupport
