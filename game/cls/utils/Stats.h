#pragma once
// A small performance monitor, 70 x 100: four coloured lines (frame rate, time per frame, memory,
// largest memory) over a 70 x 50 graph that scrolls one column per second (the last 70 seconds).
// A click in its lower half lowers the stage's frame rate by 1, in its upper half raises it.
//
// Only the log overlay's performance tool makes one. It starts when it reaches the stage and
// stops, releasing its graph, when it leaves; added again, it starts afresh with a new graph.
// Times are whole milliseconds of the program's clock.
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"

#include <cstdint>
#include <functional>
#include <string>

namespace cls::utils {

class Stats : public rt::Container {
  public:
    static constexpr int kWidth = 70;
    static constexpr int kHeight = 100;
    static constexpr int kGraphHeight = 50;
    static constexpr std::uint32_t kBackground = 0x000033;
    static constexpr std::uint32_t kFpsColor = 0xffff00;
    static constexpr std::uint32_t kMsColor = 0x00ff00;
    static constexpr std::uint32_t kMemColor = 0x00ffff;
    static constexpr std::uint32_t kMaxColor = 0xff0070;

    // Bytes of memory the program uses now.
    using MemoryProbe = std::function<double()>;

    Stats();
    ~Stats() override;

    // The resident size of this process, from /proc/self/statm; 0 where that cannot be read.
    static double residentBytes();
    // Tests give their own numbers.
    void setMemoryProbe(MemoryProbe probe) { memory_ = std::move(probe); }

    const std::string& fpsLine() const { return fpsLine_; }
    const std::string& msLine() const { return msLine_; }
    const std::string& memLine() const { return memLine_; }
    const std::string& maxLine() const { return maxLine_; }
    // Null while the monitor is off the stage.
    const rt::BitmapDataPtr& graph() const { return graph_; }
    const rt::TextFieldPtr& text() const { return text_; }

    // One frame of the monitor, at the clock's time (the per-frame handler calls it).
    void update();

  private:
    void start();
    void stopMonitor();
    void onClick(rt::Event& e);
    void render();

    MemoryProbe memory_;
    rt::TextFieldPtr text_;
    rt::BitmapDataPtr graph_;
    rt::BitmapPtr graphView_;
    std::int64_t sampleTime_ = 0;
    int frames_ = 0;
    std::int64_t prevFrameTime_ = 0;
    double mem_ = 0;
    double memMax_ = 0;
    std::string fpsLine_, msLine_, memLine_, maxLine_;
};

} // namespace cls::utils
