#pragma once
// A container with frames. The playhead moves one frame per stage frame while the clip plays and
// is on the stage; past the last frame it starts again at frame 1, unless the timeline plays once.
//
// Frame scripts (addFrameScript) run when the playhead enters their frame: by playing on, or by a
// go-to another frame (they run inside the go-to call). A go-to the frame the clip is on runs
// nothing. A new clip runs its frame-1 script on its first stage frame, and advances from the next.
// Going to a frame builds that frame's children at once; children that span both frames are kept
// with their state, listeners and own playhead.
#include "runtime/display/Container.h"
#include "runtime/display/Timeline.h"

#include <functional>
#include <map>
#include <memory>

namespace rt {

class MovieClip : public Container {
  public:
    MovieClip* asMovieClip() override { return this; }
    using FrameScript = std::function<void(MovieClip&)>;

    MovieClip();
    explicit MovieClip(std::shared_ptr<const Timeline> timeline);

    int totalFrames() const { return timeline_->totalFrames; }
    int currentFrame() const { return frame_; }
    // Label of the latest labelled frame at or before the current one; empty when none.
    std::string currentLabel() const;
    // Label of exactly the current frame; empty when it has none.
    std::string currentFrameLabel() const;
    const std::vector<FrameLabel>& labels() const { return timeline_->labels; }
    bool isPlaying() const { return playing_; }
    bool playsOnce() const { return timeline_->playOnce; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    // Unknown labels log an error and leave the clip as it is.
    void gotoAndPlay(std::string_view label);
    void gotoAndStop(std::string_view label);
    void nextFrame();
    void prevFrame();

    // Replaces any script on the frame.
    void addFrameScript(int frame, FrameScript script);

    // Gives a clip made in code (a screen class) the frames of a symbol: the children the old
    // timeline placed go, the playhead returns to frame 1 and that frame is built at once.
    void setTimeline(std::shared_ptr<const Timeline> timeline);

    // Called by the stage once per frame, for clips on the stage.
    void advance();

    // The symbol this clip was made from (empty for plain clips).
    const std::string& symbolName() const { return symbol_; }
    void setSymbolName(std::string s) { symbol_ = std::move(s); }

    std::optional<double> getNumber(std::string_view name) const override;
    bool setNumber(std::string_view name, double value) override;

  private:
    void enterFrame(int frame, bool runScript);
    void buildFrame();
    int clampFrame(int frame) const;

    std::shared_ptr<const Timeline> timeline_;
    std::string symbol_;
    int frame_ = 1;
    bool playing_ = true;
    bool fresh_ = true;
    std::map<int, FrameScript> scripts_;
    // The live child of each placement, by placement index.
    std::map<std::size_t, std::weak_ptr<DisplayObject>> placed_;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

} // namespace rt
