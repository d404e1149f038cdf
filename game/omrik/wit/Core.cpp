/*
 * Keeps the core's sizes and ratios in step with the stage. The constructor only stores the base
 * size and registers listeners; the first added-to-stage event runs init(), and later resizes
 * arrive through stageResized(). Both read the stage size and go through computeRatios(), which
 * also calls onRescale, so that callback runs on each recalculation.
 */
#include "omrik/wit/Core.h"

#include "omrik/wit/utils/Text.h"

#include "runtime/core/Log.h"

#include <algorithm>
#include <cmath>

namespace omrik::wit {

using utils::numberText;

Core::Core(int width, int height, std::function<void()> finished_init_function)
    : onRescale(finished_init_function ? std::move(finished_init_function) : [] {}), pendingWidth_(width),
      pendingHeight_(height) {
    animations::Animator::summon();
    // Registered before the listener that follows the stage, and limited to one run, so leaving
    // the stage and coming back does not initialise the core again.
    addEventListener(rt::EventType::AddedToStage, [this](rt::Event&) { init(pendingWidth_, pendingHeight_); },
                     {.once = true});
    // The stage it follows is the one it is on; a core taken off the stage stops following.
    addEventListener(rt::EventType::AddedToStage, [this](rt::Event&) { followStage(stage()); });
    addEventListener(rt::EventType::RemovedFromStage, [this](rt::Event&) { followStage(nullptr); });
}

void Core::init(int bw, int bh) {
    baseGameHeight = bh;
    baseGameWidth = bw;
    if (auto* s = stage()) {
        gameWidth = s->stageWidth();
        gameHeight = s->stageHeight();
    }
    zeroPoint = {0, 0};
    // This runs onRescale, so during the first init the callback still sees isInitiated as false.
    computeRatios();
    isInitiated = true;
    rt::Log::line("######## Omrik Core Initialised " + version + " #######");
    rt::Log::line("## RatioX:" + numberText(ratioX) + "   RationY:" + numberText(ratioY));
    rt::Log::line("## Base width:" + std::to_string(bw) + "   Base height:" + std::to_string(bh));
    rt::Log::line("## Game width:" + std::to_string(gameWidth) +
                  "   Game height:" + std::to_string(gameHeight));
}

void Core::computeRatios() {
    maxGameWidth = std::max(gameWidth, baseGameWidth);
    maxGameHeight = std::max(gameHeight, baseGameHeight);
    // With a base of 800 by 600 on a stage of 1200 by 600, ratioX is 1.5 and ratioY is 1. minRatio
    // is then 1, the largest uniform scale at which the whole base area fits.
    ratioX = static_cast<double>(gameWidth) / baseGameWidth;
    ratioY = static_cast<double>(gameHeight) / baseGameHeight;
    minRatio = std::min(ratioX, ratioY);
    inverse_minRatio = 1 / minRatio;
    // A copy is called, so the callback may replace onRescale while it runs.
    auto rescale = onRescale;
    if (rescale) rescale();
}

void Core::invalidate() {
    rt::Event render{std::string(EVENT_RENDER)};
    dispatchEvent(render);
}

void Core::correctStageScaleMode() {
    auto* s = stage();
    if (!s) return;
    if (scaleMode == ScaleMode::NoScale) {
        computeRatios();
        return;
    }
    if (scaleMode != ScaleMode::ShowAll) return;
    rt::Log::line("### Scale mode SHOW ALL. Correcting ratios");
    int sw = s->stageWidth(), sh = s->stageHeight();
    // The larger factor makes the game area cover the stage in both directions. A game size of 800
    // by 600 on a stage of 1000 by 600 gives r = 1.25, so it becomes 1000 by 750.
    double r = std::max(static_cast<double>(sw) / gameWidth, static_cast<double>(sh) / gameHeight);
    gameWidth = static_cast<int>(std::ceil(r * gameWidth));
    gameHeight = static_cast<int>(std::ceil(r * gameHeight));
    correctAlignment(sw, sh);
    rt::Log::line(std::to_string(gameWidth) + " <wh> " + std::to_string(gameHeight) + " >> " +
                  std::to_string(baseGameWidth) + " >> " + std::to_string(baseGameHeight));
    computeRatios();
    rt::Log::line("##New: RatioX:" + numberText(ratioX) + "   RationY:" + numberText(ratioY));
}

void Core::correctAlignment(int sw, int sh) {
    if (!stage() || align != Align::Centred) return;
    double dx = gameWidth - sw, dy = gameHeight - sh;
    // Half of the excess goes to each side. For 1000 by 750 on 1000 by 600, dy is 150, so the core
    // moves up by 75 and zeroPoint.y is 75: the offset that leads back to the stage's corner in
    // the core's own coordinates.
    setPosition(-dx / 2, -dy / 2);
    zeroPoint = {dx / 2, dy / 2};
    rt::Log::line("### Align is undefined. Correcting pillar coordonates (outside pillar items will not be "
                  "affected). Zero Point:(x=" +
                  numberText(zeroPoint.x) + ", y=" + numberText(zeroPoint.y) + ")");
}

std::string Core::printStackTrace() {
    std::string stack = utils::stackText();
    rt::Log::line("----- STRACK TRACE >" + stack);
    return stack;
}

void Core::followStage(rt::Stage* s) {
    // The old connection is dropped first, so the core listens to at most one stage, and to none
    // when s is null.
    followed_ = {};
    if (s) followed_ = s->addEventListener(rt::EventType::Resize, [this](rt::Event&) { stageResized(); });
}

void Core::stageResized() {
    auto* s = stage();
    // Until init() has run the base sizes are 0 and cannot serve as divisors.
    if (!isInitiated || !s) return;
    gameWidth = s->stageWidth();
    gameHeight = s->stageHeight();
    computeRatios();
    // Comes after computeRatios(), so clips that place themselves again read the new ratios.
    invalidate();
}

} // namespace omrik::wit
