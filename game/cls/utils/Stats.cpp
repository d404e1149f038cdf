/*
 * Counts frames and, a little over once a second, turns the count and a memory reading into one
 * new graph column. Reaching the stage runs start, which builds the graph and hooks the per-frame
 * and click handlers; leaving it runs stopMonitor, which undoes this. Each update samples if due,
 * counts the frame, and rewrites the four text lines from their stored strings. The time fields
 * and the largest memory seen live in the object, so they carry over when it is added again.
 */
#include "cls/utils/Stats.h"

#include "cls/utils/LogPart.h"
#include "cls/utils/Tracer.h"
#include "runtime/core/Clock.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace cls::utils {
namespace {

// Only the address matters: with a name it forms the key that lets a listener be removed later.
const char kOwner = 0;
rt::ListenerKey key(const char* name) { return rt::ListenerKey(&kOwner, name); }

constexpr std::uint32_t opaque(std::uint32_t rgb) { return 0xff000000u | rgb; }

// Takes a colour without alpha: the buffer holds six digits and the closing null, so 0x000033
// gives "000033".
std::string hex(std::uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06x", unsigned(rgb));
    return buf;
}

std::string num(double v) { return LogPart::formatNumber(v); }

} // namespace

Stats::Stats() : memory_(&Stats::residentBytes) {
    Tracer::log("[TRACE]:", " Init ", "cls.utils::Stats");
    text_ = rt::make<rt::TextField>();
    text_->setBoxSize(kWidth, kGraphHeight);
    text_->setDefaultTextFormat({.font = "DejaVu Sans", .size = 9, .color = 0xffffff, .leading = -2});
    text_->setCondenseWhite(true);
    text_->setSelectable(false);
    text_->setMouseEnabled(false);
    fpsLine_ = "FPS:";
    msLine_ = "MS:";
    memLine_ = "MEM:";
    maxLine_ = "MAX:";
    addEventListener(rt::EventType::AddedToStage, key("added"), [this](rt::Event&) { start(); });
    addEventListener(rt::EventType::RemovedFromStage, key("removed"), [this](rt::Event&) { stopMonitor(); });
}

Stats::~Stats() = default;

double Stats::residentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    int read = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    // The second field of statm counts pages, hence the page size.
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

void Stats::start() {
    graphics().clear();
    graphics().beginFill(kBackground);
    graphics().drawRect(0, 0, kWidth, kHeight);
    graphics().endFill();
    addChild(text_);
    graph_ = std::make_shared<rt::BitmapData>(kWidth, kGraphHeight, opaque(kBackground));
    graphView_ = rt::make<rt::Bitmap>(graph_, false);
    graphView_->setY(kGraphHeight);
    addChild(graphView_);
    addEventListener(rt::EventType::Click, key("click"), [this](rt::Event& e) { onClick(e); });
    addEventListener(rt::EventType::EnterFrame, key("frame"), [this](rt::Event&) { update(); });
}

void Stats::stopMonitor() {
    graphics().clear();
    // The text field is made once and reused at the next start, unlike the graph and its view,
    // which are released here.
    if (text_->parent() == this) removeChild(*text_);
    if (graphView_ && graphView_->parent() == this) removeChild(*graphView_);
    graphView_.reset();
    graph_.reset();
    removeEventListener(rt::EventType::Click, key("click"));
    removeEventListener(rt::EventType::EnterFrame, key("frame"));
}

void Stats::update() {
    auto now = std::int64_t(std::floor(rt::Clock::nowMs()));
    double rate = stage() ? stage()->frameRate() : 30;
    // Without a graph no sample is taken, but frames are still counted and the text is still
    // updated.
    if (now - sampleTime_ > 1000 && graph_) {
        sampleTime_ = now;
        // The factor turns bytes into units of about 1048576 bytes; the rounding keeps three
        // decimals.
        mem_ = std::round(memory_() * 0.000000954 * 1000) / 1000;
        memMax_ = std::max(memMax_, mem_);
        // Full rate fills the graph: at a rate of 30, 30 frames give 50 and 15 give 25. Faster
        // counts are capped at 50.
        int fpsHeight = int(std::min(50.0, frames_ / rate * 50));
        // The fourth root squeezes a wide range into 50 rows: 100 gives the root of 500000, about
        // 26.6, less 2, cut to 24. The 2 comes off after the cap, so 48 is the highest.
        int memHeight = int(std::min(50.0, std::sqrt(std::sqrt(mem_ * 5000))) - 2);
        int maxHeight = int(std::min(50.0, std::sqrt(std::sqrt(memMax_ * 5000))) - 2);
        // Older columns move left first, then the freed right column is cleared for the new
        // points.
        graph_->scroll(-1, 0);
        graph_->fillRect(kWidth - 1, 0, 1, kGraphHeight, opaque(kBackground));
        // Points above or below the graph are simply not drawn (setPixel ignores them).
        auto point = [this](std::int64_t y, std::uint32_t rgb) {
            if (y >= 0 && y < kGraphHeight) graph_->setPixel(kWidth - 1, int(y), rgb);
        };
        point(kGraphHeight - fpsHeight, kFpsColor);
        // One row stands for 2 ms: a 33 ms frame is 16 rows up, at y 34. Above 101 ms the point
        // leaves the graph.
        point(kGraphHeight - ((now - prevFrameTime_) >> 1), kMsColor);
        point(kGraphHeight - memHeight, kMemColor);
        point(kGraphHeight - maxHeight, kMaxColor);
        fpsLine_ = "FPS: " + num(frames_) + " / " + num(rate);
        memLine_ = "MEM: " + num(mem_);
        maxLine_ = "MAX: " + num(memMax_);
        // Reset before the increment below, so the frame that takes the sample counts towards the
        // next one.
        frames_ = 0;
    }
    ++frames_;
    msLine_ = "MS: " + num(double(now - prevFrameTime_));
    prevFrameTime_ = now;
    render();
}

void Stats::onClick(rt::Event& e) {
    auto* m = dynamic_cast<rt::MouseEvent*>(&e);
    rt::Stage* s = stage();
    if (!m || !s) return;
    double localY = globalToLocal({m->stageX, m->stageY}).y;
    s->setFrameRate(localY / height() > 0.5 ? s->frameRate() - 1 : s->frameRate() + 1);
    // frames_ is the count since the last sample, so this line can show a partial figure until the
    // next one.
    fpsLine_ = "FPS: " + num(frames_) + " / " + num(s->frameRate());
    render();
}

void Stats::render() {
    auto line = [](std::uint32_t rgb, const std::string& text) {
        return "<font color=\"#" + hex(rgb) + "\">" + rt::escapeHtmlText(text) + "</font><br>";
    };
    text_->setHtmlText(line(kFpsColor, fpsLine_) + line(kMsColor, msLine_) + line(kMemColor, memLine_) +
                       line(kMaxColor, maxLine_));
}

} // namespace cls::utils
