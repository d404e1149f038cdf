/*
 * Logs lines for the whole program and shows the latest of them in an overlay with tools. The
 * static log call writes to the runtime log and, when the line has a colour, to one store shared
 * by all overlays; a generation counter tells the panel that the store has changed. The overlay
 * looks up its art in the constructor and wires itself the first time it reaches the stage. Quick
 * taps on the hit zone toggle the panel, whose tools clear, resize, move or fade it, or bring up
 * the performance monitor. Closing unhooks the handlers before the owner's callback runs and
 * empties the store last.
 */
#include "cls/utils/Tracer.h"

#include "cls/data/Repository.h"
#include "cls/utils/AssetLibrary.h"
#include "cls/utils/Stats.h"
#include "cls/utils/XMLInfo.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace cls::utils {
namespace {

// Built on first use, so a log call made during static initialisation already finds it.
std::vector<Tracer::Entry>& store() {
    static std::vector<Tracer::Entry> entries;
    return entries;
}
// Changes with every change of the entries, so the panel knows when to lay out again.
std::size_t generation = 0;

constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kTagColors{{
    {"[TRACE]:", "808080"},
    {"[ADMOB]:", "8000ff"},
    {"[CORE]:", "00ff40"},
    {"[COOKIE]:", "ffbf00"},
    {"[GAME]:", "0080ff"},
    {"[INFO]:", "f39c12"},
    {"[XML]:", "2980b9"},
    {"[CROSSPROMO]:", "2000b9"},
}};

constexpr std::array<std::string_view, 6> kTools{"close",    "clearTool",      "resizeTool",
                                                 "moveTool", "visibilityTool", "performanceTool"};

void disablePointer(rt::DisplayObject& root) {
    rt::forEachInTree(root, [](rt::DisplayObject& d) {
        d.setMouseEnabled(false);
        if (auto* c = dynamic_cast<rt::Container*>(&d)) c->setMouseChildren(false);
    });
}

} // namespace

Tracer::Tracer(std::function<void()> removeCallback) : removeCallback_(std::move(removeCallback)) {
    setName("tracer");
    clip_ = AssetLibrary::get().createClip("Tracer");
    if (clip_) {
        addChild(clip_);
        clip_->stop();
        hitZone_ = clip_->getChildByName("hitZone");
        panel_ = clip_->childAs<rt::Container>("traceContainer");
        if (panel_) {
            info_ = panel_->childAs<rt::TextField>("info_txt");
            title_ = panel_->childAs<rt::TextField>("title_txt");
        }
    }
    // Heard once only: taking the overlay off and adding it again does not wire the tools twice or
    // overwrite the created size.
    addEventListener(rt::EventType::AddedToStage, [this](rt::Event&) { start(); }, {.once = true});
}

Tracer::~Tracer() = default;

void Tracer::start() {
    wireTools(true);
    if (panel_) {
        // Measured before any tool can change the panel; the resize tool returns to these values.
        createdWidth_ = panel_->width();
        createdHeight_ = panel_->height();
    }
    if (title_)
        title_->setHtmlText(std::string("============TRACER v<font color=\"#") + kTitleColor + "\">" +
                            kVersion + "</font>============");
    if (panel_) panel_->setVisible(false);
    disablePointer(*this);
    if (clip_)
        if (auto picker = clip_->getChildByName("colorPicker")) picker->setVisible(false);
    addEventListener(rt::EventType::EnterFrame, rt::ListenerKey(this, "frame"),
                     [this](rt::Event&) { onFrame(); });
    log("[TRACE]:", " Init ", "cls.utils::Tracer");
}

// Every listener is keyed by this overlay and a name, so the off pass removes exactly what the on
// pass added. A missing hit zone, panel or tool is passed over.
void Tracer::wireTools(bool on) {
    if (hitZone_) {
        if (on)
            hitZone_->addEventListener(rt::EventType::MouseDown, rt::ListenerKey(this, "hitPress"),
                                       [this](rt::Event&) { onHitPress(); });
        else {
            hitZone_->removeEventListener(rt::EventType::MouseDown, rt::ListenerKey(this, "hitPress"));
            // Either the press or the release listener is attached, depending on where the gesture
            // stands, so both are removed.
            hitZone_->removeEventListener(rt::EventType::MouseUp, rt::ListenerKey(this, "hitRelease"));
        }
    }
    if (!panel_) return;
    for (auto name : kTools) {
        auto tool = panel_->getChildByName(name);
        if (!tool) continue;
        if (on)
            tool->addEventListener(rt::EventType::Click, rt::ListenerKey(this, "tool"),
                                   [this](rt::Event& e) { onToolClick(e); });
        else
            tool->removeEventListener(rt::EventType::Click, rt::ListenerKey(this, "tool"));
    }
}

// ---- the log call ----

std::optional<std::string> Tracer::colorFor(const LogPart& msg1, const LogPart& msg2) {
    // The order of the tests decides: a line with an empty second part is white even if the first
    // is a known tag, and "[ERROR]:" as second part wins over the tag's own colour. Tags must
    // match exactly. No colour means the line is not stored, as with the "[MESSAGE]:" lines of the
    // message box.
    if (msg2.empty()) return "ffffff";
    if (msg2.text() == "[ERROR]:") return "ff0000";
    std::string tag = msg1.text();
    for (const auto& [name, color] : kTagColors)
        if (tag == name) return std::string(color);
    return std::nullopt;
}

// The text is escaped so that a "<" in a logged line shows as such and does not start a tag.
std::string Tracer::entryMarkup(const Entry& entry) {
    return "<font color=\"#" + entry.color + "\">" + rt::escapeHtmlText(entry.line) + "</font>";
}

void Tracer::log(LogPart msg1, LogPart msg2, LogPart msg3, LogPart msg4, LogPart msg5) {
    std::string line = msg1.text() + msg2.text() + msg3.text() + msg4.text() + msg5.text();
    // Written out before the colour is looked at, so lines without one still reach the runtime
    // log. It also has to precede the move of the string into the store.
    rt::Log::line(line);
    if (auto color = colorFor(msg1, msg2)) {
        auto& entries = store();
        entries.push_back({std::move(*color), std::move(line)});
        // One entry is added per call, so dropping the oldest one is enough to hold the limit.
        if (entries.size() > kKeptEntries) entries.erase(entries.begin());
        ++generation;
    }
}

// A live reference to the store: a later log call can shift or reallocate its elements, so do not
// hold on to one across calls.
const std::vector<Tracer::Entry>& Tracer::entries() { return store(); }

void Tracer::clearEntries() {
    store().clear();
    ++generation;
}

// ---- the panel ----

void Tracer::onFrame() {
    // A hidden panel costs no layout. shownValid_ forces the first refresh even when the counter
    // still equals the remembered number.
    if (panelShown() && (!shownValid_ || shownGeneration_ != generation)) refreshPanel();
}

void Tracer::refreshPanel() {
    shownValid_ = true;
    shownGeneration_ = generation;
    if (!info_) return;
    // Only the lines the box can show: the rest would be laid out and never seen.
    const auto& format = info_->defaultTextFormat();
    // Size 12 with no leading gives 15 pixels a line, so a box 100 high fits 7 lines, the last one
    // partly. The lower bound of 1 keeps a strongly negative leading from making the divisor zero
    // or negative.
    double lineHeight = std::max(1.0, format.size * 1.25 + format.leading);
    auto fits = static_cast<std::size_t>(std::max(1.0, std::ceil(info_->boxHeight() / lineHeight)));
    const auto& all = store();
    // With 20 entries and room for 7, the first one shown is index 13. The test avoids an unsigned
    // wrap when there are fewer entries than room.
    std::size_t first = all.size() > fits ? all.size() - fits : 0;
    std::string markup;
    for (std::size_t i = first; i < all.size(); ++i) {
        if (i > first) markup += "<br>";
        markup += entryMarkup(all[i]);
    }
    info_->setHtmlText(markup);
    info_->scrollToEnd();
}

void Tracer::togglePanel() {
    if (panel_) panel_->setVisible(!panel_->visible());
    // Refreshed at once, since changes logged while the panel was hidden have not been laid out.
    if (panelShown()) refreshPanel();
}

// Press and release listeners take turns, so each release is timed against its own press. hitZone_
// cannot be null here, as the handler is attached to it alone.
void Tracer::onHitPress() {
    hitZone_->removeEventListener(rt::EventType::MouseDown, rt::ListenerKey(this, "hitPress"));
    hitZone_->addEventListener(rt::EventType::MouseUp, rt::ListenerKey(this, "hitRelease"),
                               [this](rt::Event&) { onHitRelease(); });
    pressTimeMs_ = rt::Clock::nowMs();
}

void Tracer::onHitRelease() {
    hitZone_->removeEventListener(rt::EventType::MouseUp, rt::ListenerKey(this, "hitRelease"));
    auto listenAgain = [this] {
        hitZone_->addEventListener(rt::EventType::MouseDown, rt::ListenerKey(this, "hitPress"),
                                   [this](rt::Event&) { onHitPress(); });
    };
    // A long hold restarts the count: the taps that reveal the panel must all be quick, though no
    // limit is set on the pause between them.
    if (rt::Clock::nowMs() - pressTimeMs_ >= kQuickTapMs) {
        tapCount_ = 0;
        listenAgain();
        return;
    }
    // Without the remote switch a quick tap ends the gesture: presses are no longer heard.
    if (!XMLInfo::TEST_TRACER_status) return;
    ++tapCount_;
    rt::Log::line(std::to_string(tapCount_));
    listenAgain();
    if (tapCount_ == kRevealTaps) {
        togglePanel();
        // Cleared so that hiding the panel again takes the full number of taps.
        tapCount_ = 0;
    }
    // The "10" is fixed text: with kRevealTaps at 20 the hint comes after tap 10. Change the two
    // together.
    if (tapCount_ == kRevealTaps / 2) log("TRACE: ", "Your almost there! 10 More!");
}

// The limits treat the panel's position as its centre: on a stage 800 wide, a panel 200 wide keeps
// x from 100 to 700. If the panel is larger than the stage, the right and bottom limits win
// because they are applied last.
void Tracer::keepPanelInside() {
    auto* stage = data::Repository::STAGE_REF;
    if (!panel_ || !stage) return;
    double w = panel_->width(), h = panel_->height();
    double sw = stage->stageWidth(), sh = stage->stageHeight();
    if (panel_->x() <= w / 2) panel_->setX(w / 2);
    if (panel_->y() <= h / 2) panel_->setY(h / 2);
    if (panel_->x() >= sw - w / 2) panel_->setX(sw - w / 2);
    if (panel_->y() >= sh - h / 2) panel_->setY(sh - h / 2);
}

// Listening in the capture phase lets the panel hear the pointer ahead of its children, so a drag
// can begin over the text. Call it only with a panel present; it does not check.
void Tracer::startMoveMode() {
    const rt::ListenOptions capture{.capture = true};
    panel_->addEventListener(
        rt::EventType::MouseDown, rt::ListenerKey(this, "dragPress"),
        [this](rt::Event& e) {
            auto& m = static_cast<rt::MouseEvent&>(e);
            rt::Point local = panel_->parent() ? panel_->parent()->globalToLocal({m.stageX, m.stageY})
                                               : rt::Point{m.stageX, m.stageY};
            dragging_ = true;
            // The grip is kept in the parent's coordinates, as x and y are: pressed at 120 with
            // the panel at 100, the offset is 20, and a move to 150 puts the panel at 130.
            dragOffset_ = {local.x - panel_->x(), local.y - panel_->y()};
        },
        capture);
    panel_->addEventListener(
        rt::EventType::MouseUp, rt::ListenerKey(this, "dragRelease"),
        [this](rt::Event&) { dragging_ = false; }, capture);
    panel_->addEventListener(
        rt::EventType::MouseMove, rt::ListenerKey(this, "dragMove"),
        [this](rt::Event& e) {
            if (dragging_) {
                auto& m = static_cast<rt::MouseEvent&>(e);
                rt::Point local = panel_->parent() ? panel_->parent()->globalToLocal({m.stageX, m.stageY})
                                                   : rt::Point{m.stageX, m.stageY};
                panel_->setPosition(local.x - dragOffset_.x, local.y - dragOffset_.y);
            }
            keepPanelInside();
        },
        capture);
}

void Tracer::stopMoveMode() {
    if (!panel_) return;
    // The final true names the capture phase, matching how these listeners were added.
    panel_->removeEventListener(rt::EventType::MouseDown, rt::ListenerKey(this, "dragPress"), true);
    panel_->removeEventListener(rt::EventType::MouseUp, rt::ListenerKey(this, "dragRelease"), true);
    panel_->removeEventListener(rt::EventType::MouseMove, rt::ListenerKey(this, "dragMove"), true);
    // With the release listener gone nothing else would end a drag in progress, and the next move
    // mode would start out dragging.
    dragging_ = false;
}

void Tracer::closeOverlay() {
    // The remove callback usually drops the owner's reference to this overlay.
    auto keep = self();
    log("[TRACE]:", " Remove  ", "cls.utils::Tracer");
    wireTools(false);
    stopMoveMode();
    if (stats_) {
        // This listener sits on the stage, outside the overlay's own tree, so removing the overlay
        // would not take it along.
        dragMonitor(false);
        stats_->removeEventListener(rt::EventType::MouseDown, rt::ListenerKey(this, "statsPress"));
        stats_->removeEventListener(rt::EventType::MouseUp, rt::ListenerKey(this, "statsRelease"));
        // Leaving the stage makes the monitor stop itself and release its graph.
        if (stats_->parent() == this) removeChild(*stats_);
    }
    removeEventListener(rt::EventType::EnterFrame, rt::ListenerKey(this, "frame"));
    // An overlay made without an owner has nobody to remove it.
    if (removeCallback_) removeCallback_();
    // Last, so the "Remove" line above and anything the callback logs are wiped too.
    clearEntries();
}

void Tracer::onToolClick(rt::Event& event) {
    // The current target is the tool that holds the listener, even when the click landed on
    // something inside it.
    auto* tool = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    if (!tool || !panel_) return;
    const std::string& name = tool->name();
    if (name == "close") {
        closeOverlay();
    } else if (name == "clearTool") {
        clearEntries();
    } else if (name == "resizeTool") {
        auto* stage = data::Repository::STAGE_REF;
        // The clicks cycle: full stage height, then full stage width as well, then back to the
        // created size. Without a stage the step still advances but the size stays.
        if (sizeStep_ == 1) {
            if (stage) panel_->setHeight(stage->stageHeight());
            sizeStep_ = 2;
        } else if (sizeStep_ == 2) {
            if (stage) panel_->setWidth(stage->stageWidth());
            sizeStep_ = 3;
        } else {
            panel_->setWidth(createdWidth_);
            panel_->setHeight(createdHeight_);
            sizeStep_ = 1;
        }
        // A larger panel may now reach over an edge from where it stands.
        keepPanelInside();
    } else if (name == "moveTool") {
        auto* clip = dynamic_cast<rt::MovieClip*>(tool);
        if (!clip) return;
        // The tool's own frame is the switch: 1 means move mode is off, 2 that it is on.
        if (clip->currentFrame() == 1) {
            startMoveMode();
            clip->gotoAndStop(2);
            if (info_) info_->setSelectable(false);
        } else {
            stopMoveMode();
            clip->gotoAndStop(1);
            if (info_) info_->setSelectable(true);
        }
    } else if (name == "visibilityTool") {
        auto bg = panel_->getChildByName("bg");
        if (!bg) return;
        // Tenths, kept exact so the shown percentage stays a whole number.
        double alpha = bg->alpha() < 1 ? std::round(bg->alpha() * 10 + 1) / 10 : 0.1;
        // From 0.3 the step is round(4) / 10 = 0.4, shown as 40; from 1 it wraps to 0.1, so the
        // background never vanishes fully.
        bg->setAlpha(alpha);
        if (auto* c = dynamic_cast<rt::Container*>(tool))
            if (auto text = c->childAs<rt::TextField>("alphaValue"))
                text->setText(LogPart::formatNumber(std::round(alpha * 100)));
    } else if (name == "performanceTool") {
        onPerformanceTool(*tool);
    }
}

// The first click creates the monitor, later ones only hide or show it. Hiding leaves it in the
// tree, so its graph and readings are kept.
void Tracer::onPerformanceTool(rt::DisplayObject& tool) {
    auto* clip = dynamic_cast<rt::MovieClip*>(&tool);
    if (!stats_) {
        stats_ = rt::make<Stats>();
        // Added before the width is set: the monitor draws its background on reaching the stage,
        // and until then has nothing to stretch.
        addChild(stats_);
        stats_->setWidth(150);
        stats_->setPosition(10, 10);
        stats_->addEventListener(rt::EventType::MouseDown, rt::ListenerKey(this, "statsPress"),
                                 [this](rt::Event& e) {
                                     auto& m = static_cast<rt::MouseEvent&>(e);
                                     rt::Log::line("HREERE");
                                     rt::Point local = globalToLocal({m.stageX, m.stageY});
                                     statsDragOffset_ = {local.x - stats_->x(), local.y - stats_->y()};
                                     dragMonitor(true);
                                 });
        stats_->addEventListener(rt::EventType::MouseUp, rt::ListenerKey(this, "statsRelease"),
                                 [this](rt::Event&) { dragMonitor(false); });
        if (clip) clip->gotoAndStop(2);
    } else if (!stats_->visible()) {
        stats_->setVisible(true);
        if (clip) clip->gotoAndStop(2);
    } else {
        stats_->setVisible(false);
        if (clip) clip->gotoAndStop(1);
    }
}

void Tracer::dragMonitor(bool on) {
    auto* stage = data::Repository::STAGE_REF;
    if (!stage) return;
    if (!on) {
        stage->removeEventListener(rt::EventType::MouseMove, rt::ListenerKey(this, "statsDrag"));
        return;
    }
    // Moves are heard on the stage so the drag goes on when a fast pointer slips off the monitor.
    // Positions are in this overlay's coordinates, as the monitor is its child.
    stage->addEventListener(
        rt::EventType::MouseMove, rt::ListenerKey(this, "statsDrag"), [this](rt::Event& e) {
            auto& m = static_cast<rt::MouseEvent&>(e);
            rt::Point local = globalToLocal({m.stageX, m.stageY});
            if (stats_) stats_->setPosition(local.x - statsDragOffset_.x, local.y - statsDragOffset_.y);
        });
}

} // namespace cls::utils
