// What the headless recorders keep of a run that never ends: the newest entries, up to each one's
// limit, oldest first, whatever number were added.
#include "runtime/ads/headless/AdRecorder.h"
#include "runtime/analytics/Analytics.h"
#include "runtime/app/headless/Recorder.h"
#include "runtime/audio/AudioRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The entry numbers of a record, oldest first, read from each entry's text by `text`.
template <class List, class Text> std::vector<std::size_t> numbersOf(const List& list, Text text) {
    std::vector<std::size_t> out;
    for (const auto& entry : list) out.push_back(std::stoul(text(entry)));
    return out;
}

TEST(HeadlessRecorders, KeepOnlyTheNewestEntriesInOrder) {
    struct Case {
        const char* what;
        std::size_t limit;
        // Adds entry number `i`; returns the numbers of the entries kept, oldest first.
        std::function<void(std::size_t i)> add;
        std::function<std::vector<std::size_t>()> kept;
    };
    rt::headless::AdRecorder ads;
    rt::AnalyticsRecorder analytics;
    rt::headless::Recorder platform;
    rt::AudioRecorder sounds;
    Case cases[] = {
        {"ad calls", rt::headless::AdRecorder::kMaxCalls,
         [&](std::size_t i) { ads.setUpInterstitial(std::to_string(i)); },
         [&] { return numbersOf(ads.calls(), [](const auto& c) { return c.unitId; }); }},
        {"analytics hits", rt::AnalyticsRecorder::kMaxHits,
         [&](std::size_t i) { analytics.send({.label = std::to_string(i)}); },
         [&] { return numbersOf(analytics.hits(), [](const auto& h) { return h.label; }); }},
        {"platform requests", rt::headless::Recorder::kMaxEntries,
         [&](std::size_t i) {
             rt::LinkRequest link;
             link.url = "https://a.test/" + std::to_string(i);
             platform.openLink(link);
         },
         [&] { return numbersOf(platform.entries(), [](const auto& e) { return e.link.url.substr(15); }); }},
        {"sounds", rt::AudioRecorder::kDefaultLimit,
         [&](std::size_t i) { sounds.add({.sound = std::to_string(i)}); },
         [&] { return numbersOf(sounds.events(), [](const auto& e) { return e.sound; }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t added = 3 * c.limit + 7;
        for (std::size_t i = 0; i < added; ++i) c.add(i);
        const auto kept = c.kept();
        ASSERT_EQ(kept.size(), c.limit);
        for (std::size_t k = 0; k < kept.size(); ++k) ASSERT_EQ(kept[k], added - c.limit + k);
    }
}

} // namespace
