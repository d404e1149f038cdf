/*
 * Lays game tiles out in a masked grid and scrolls it by pointer drag. init reads gameList, places
 * the tiles and sets the limits topY and botY; its one-time stage listener leads to onStage, which
 * starts listening for presses. During a drag the stage listener only stores the pointer position,
 * while onFrame turns the movement since the last frame into a new target for the animation
 * scroll_. onRelease takes the frame and stage listeners off again.
 */
#include "more_games/Z_SlideList.h"

#include "more_games/CrossPromotion.h"
#include "more_games/Z_Animator.h"

#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace more_games {

Z_SlideList::Z_SlideList() {
    setName("slideList");
    container = rt::make<rt::Container>();
    container->setName("container");
    masking = rt::make<rt::Shape>();
    masking->setName("masking");
    addChild(masking);
    addChild(container);
}

double Z_SlideList::init(double w, double h) {
    $width = w;
    $height = h;
    std::vector<std::shared_ptr<GameBox>> others;
    // Null entries are dropped here, so the code below can use each box unchecked.
    for (auto& box : gameList) {
        if (!box) continue;
        (box->isInstalled() ? installedList : others).push_back(box);
    }
    if (CrossPromotion::tracker)
        CrossPromotion::tracker->trackAction("Installed games number", std::to_string(installedList.size()));
    gameList = others;
    gameList.insert(gameList.end(), installedList.begin(), installedList.end());

    if (!gameList.empty()) {
        const double tw = gameList.front()->$width, th = gameList.front()->$height;
        // Equal gaps at both edges and between tiles: with $width 500, four columns and tiles 100
        // wide, gx is (500 - 400) / 5 = 20 and the columns start at 20, 140, 260 and 380. The
        // first tile's size serves for all.
        const double gx = ($width - columns * tw) / (columns + 1), gy = 30;
        for (std::size_t i = 0; i < gameList.size(); ++i) {
            auto& box = gameList[i];
            container->addChild(box);
            box->slideList = this;
            box->setPosition(gx + static_cast<double>(i % columns) * (tw + gx),
                             gy + std::floor(static_cast<double>(i / columns)) * (th + gy));
        }
        const auto& last = gameList.back();
        contentHeight = last->y() + last->height() + gy;
        $height = std::min(contentHeight, h);
    }

    hitArea = rt::make<rt::Shape>();
    hitArea->setName("hitArea");
    hitArea->graphics().beginFill(0x000000, 0);
    hitArea->graphics().drawRect(0, 0, $width, $height - 20);
    hitArea->setY(10);
    addChildAt(hitArea, 0);

    masking->graphics().clear();
    masking->graphics().beginFill(0x000000);
    masking->graphics().drawRect(0, 0, $width, $height - 20);
    masking->setY(10);
    container->setMask(masking);

    botY = 0;
    // The furthest the container moves up. With h 400 and content 700 high, the mask is 380 high
    // and topY is -320. Content of 300 gives a mask of 280 and topY -20, so even a list that fits
    // can move 20 pixels.
    topY = std::min(masking->height() - contentHeight, -20.0);
    addEventListener(
        rt::EventType::AddedToStage, [this](rt::Event&) { onStage(); }, rt::ListenOptions{.once = true});
    return $height;
}

void Z_SlideList::onStage() {
    targetY = container->y();
    addEventListener(rt::EventType::MouseDown, [this](rt::Event& e) {
        if (auto* mouse = dynamic_cast<rt::MouseEvent*>(&e)) onPress(*mouse);
    });
}

void Z_SlideList::onPress(rt::MouseEvent& event) {
    auto* stage = this->stage();
    if (!stage) return;
    pressed_ = true;
    pointerStageX_ = event.stageX;
    pointerStageY_ = event.stageY;
    addEventListener(
        rt::EventType::EnterFrame, frameKey_, [this](rt::Event&) { onFrame(); },
        rt::ListenOptions{.priority = 10});
    // Baseline for the first onFrame; without it the distance from the previous drag's last point
    // would count as movement.
    lastY_ = globalToLocal({pointerStageX_, pointerStageY_}).y;
    scroll_ = Z_Animator::summon().create(container, 200, {{"y", container->y()}});
    auto stagePtr = stage->self();
    stage_ = stagePtr;
    // Recorded by key, so the release takes each off with its record.
    stagePtr->addEventListener(rt::EventType::MouseMove, moveKey_, [this](rt::Event& e) {
        if (auto* mouse = dynamic_cast<rt::MouseEvent*>(&e)) {
            pointerStageX_ = mouse->stageX;
            pointerStageY_ = mouse->stageY;
        }
    });
    // The record lets onRelease find the listener, and lets the base destructor take it off the
    // stage if the list dies in mid-drag.
    enlistEvent(stagePtr, rt::EventType::MouseMove, moveKey_);
    stagePtr->addEventListener(rt::EventType::MouseUp, releaseKey_, [this](rt::Event&) { onRelease(); });
    enlistEvent(stagePtr, rt::EventType::MouseUp, releaseKey_);
}

void Z_SlideList::onFrame() {
    if (!pressed_ || !scroll_) return;
    const double y = globalToLocal({pointerStageX_, pointerStageY_}).y;
    const double d = y - lastY_;
    const double sign = d < 0 ? -1 : 1;
    const double a = std::abs(d);
    scroll_->animationTime = static_cast<int>(std::min(400.0, 100 + 10 * a));
    if (!sliding && a > 2) sliding = true;
    // For a = 10 the move is 10 * (7 + 2) = 90 pixels. It is added to the container's present y,
    // so a still pointer (a = 0) sets the target to where the list already is.
    const double move = sign * a * (7 + 0.2 * a);
    double target = container->y() + move;
    if (target > botY) target = botY;
    if (target < topY) target = topY;
    targetY = target;
    scroll_->targetProperties["y"] = target;
    Z_Animator::summon().enlist(scroll_);
    lastY_ = y;
}

// scroll_ is left alone, so the last target set in onFrame still stands after the release.
void Z_SlideList::onRelease() {
    sliding = false;
    pressed_ = false;
    removeEventListener(rt::EventType::EnterFrame, frameKey_);
    if (auto stage = stage_.lock()) {
        removeEnlistedEvent(*stage, rt::EventType::MouseMove, moveKey_);
        removeEnlistedEvent(*stage, rt::EventType::MouseUp, releaseKey_);
    }
}

} // namespace more_games
