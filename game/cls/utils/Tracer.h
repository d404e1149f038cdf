#pragma once
// The game's one log, and the hidden on-screen overlay that keeps its lines.
//
// Tracer::log joins up to five parts (empty ones dropped, LogPart.h) into one line, writes it to the
// debug output (rt::Log::line) and, when its tags have a colour, keeps it as an overlay entry:
//   second part "[ERROR]:"                                        red     ff0000
//   first part [TRACE]: [ADMOB]: [CORE]: [COOKIE]: [GAME]: [INFO]: [XML]: [CROSSPROMO]:
//                                                                  its own colour
//   any other first part with a second part                        no entry (printed only)
//   no second part                                                 white   ffffff
//
// Entries live in one list for the whole run, which keeps the most recent kKeptEntries (far more
// than the panel shows), so a long play holds its memory. The panel lays out only the last lines
// it can show, and only while it is shown, so a log call costs the same after a day of play as at
// start. Entries are escaped: a line shows as written and cannot inject markup.
//
// The overlay is the library clip "Tracer" (assets/library/tracer.json): a tap zone `hitZone`, the
// panel `traceContainer` (registration point at its centre) with `bg`, `title_txt`, `info_txt` and
// the tools `close`, `clearTool`, `resizeTool`, `moveTool`, `visibilityTool` (text `alphaValue`),
// `performanceTool`; and `colorPicker`. The panel starts hidden and the overlay takes no pointer input.
#include "cls/utils/LogPart.h"
#include "runtime/display/Container.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cls::utils {

class Stats;

class Tracer : public rt::Container {
  public:
    struct Entry {
        std::string color; // six hex digits
        std::string line;
        bool operator==(const Entry&) const = default;
    };

    static constexpr const char* kVersion = "0.3";
    static constexpr const char* kTitleColor = "ff0000";
    static constexpr double kQuickTapMs = 100;
    static constexpr int kRevealTaps = 20;
    static constexpr std::size_t kKeptEntries = 1000;

    // The remove callback is the owner's way to take the overlay off; the close tool calls it.
    explicit Tracer(std::function<void()> removeCallback = {});
    ~Tracer() override;

    static void log(LogPart msg1, LogPart msg2 = {}, LogPart msg3 = {}, LogPart msg4 = {}, LogPart msg5 = {});

    // The overlay colour of a line, or nullopt when it is printed only.
    static std::optional<std::string> colorFor(const LogPart& msg1, const LogPart& msg2);
    // The markup of one entry in the panel: <font color="#rrggbb">escaped line</font>.
    static std::string entryMarkup(const Entry& entry);

    // The entries kept, oldest first (the overlay's log text): the last kKeptEntries.
    static const std::vector<Entry>& entries();
    static void clearEntries();

    rt::MovieClip* clip() const { return clip_.get(); }
    rt::Container* panel() const { return panel_.get(); }
    rt::TextField* infoText() const { return info_.get(); }
    rt::TextField* titleText() const { return title_.get(); }
    Stats* performanceMonitor() const { return stats_.get(); }
    bool panelShown() const { return panel_ && panel_->visible(); }
    int tapCount() const { return tapCount_; }
    int sizeStep() const { return sizeStep_; }
    // Lays the shown lines out now instead of on the next frame.
    void refreshPanel();

  private:
    void start();
    void wireTools(bool on);
    void onToolClick(rt::Event& event);
    void onHitPress();
    void onHitRelease();
    void togglePanel();
    void keepPanelInside();
    void startMoveMode();
    void stopMoveMode();
    void closeOverlay();
    // The performance tool: makes the monitor on first use, then shows or hides it.
    void onPerformanceTool(rt::DisplayObject& tool);
    void dragMonitor(bool on);
    void onFrame();

    std::function<void()> removeCallback_;
    rt::MovieClipPtr clip_;
    rt::ContainerPtr panel_;
    rt::TextFieldPtr info_;
    rt::TextFieldPtr title_;
    rt::DisplayObjectPtr hitZone_;
    double createdWidth_ = 0, createdHeight_ = 0;
    int sizeStep_ = 1;
    int tapCount_ = 0;
    double pressTimeMs_ = 0;
    bool dragging_ = false;
    rt::Point dragOffset_{};
    // The performance monitor, a child of the overlay once made.
    std::shared_ptr<Stats> stats_;
    rt::Point statsDragOffset_{};
    // The entry count the panel last showed, and whether it showed since the list was cleared.
    std::size_t shownGeneration_ = 0;
    bool shownValid_ = false;
};

} // namespace cls::utils
