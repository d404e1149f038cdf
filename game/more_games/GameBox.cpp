/*
 * Builds one tile of the grid from the panel's data and the kit's shared art. The constructor lays
 * out the parts from the tile's size and ends with checkInstalled, which may swap the button's
 * art; a release then either launches the app or opens the feed link, and both outcomes are
 * tracked.
 */
#include "more_games/GameBox.h"

#include "more_games/CrossPromotion.h"
#include "more_games/MoreGames.h"
#include "more_games/Z_PanelParts.h"
#include "more_games/Z_SlideList.h"

#include "runtime/display/Bitmap.h"

namespace more_games {
namespace {

void smooth(const rt::DisplayObjectPtr& image) {
    // Images of other kinds are left as they are.
    if (auto* bitmap = dynamic_cast<rt::Bitmap*>(image.get())) bitmap->setSmoothing(true);
}

// Stands in for missing art, so the layout code needs no null checks and the child order does not
// shift.
rt::DisplayObjectPtr orEmpty(rt::DisplayObjectPtr image) { return image ? image : rt::make<rt::Container>(); }

} // namespace

GameBoxBackground::GameBoxBackground(double w, double h) {
    graphics().lineStyle(2, 0xD7D7D7);
    graphics().beginFill(0xEEEEEE);
    graphics().drawRect(0, 0, w, h);
    graphics().endFill();
}

GameBox::GameBox(rt::DisplayObjectPtr img, std::string title, std::string _url, MoreGames* _moregames,
                 std::string _apk)
    : apk(std::move(_apk)), url(std::move(_url)), moreGames(_moregames) {
    setName("gameBox");
    auto& assets = CrossPromotion::assets;
    background = rt::make<rt::Container>();
    background->addChild(rt::make<GameBoxBackground>($width, $height));
    addChild(background);

    image = orEmpty(std::move(img));
    smooth(image);
    parts::fitInside(*image, iconSize, iconSize);
    // The icon is centred by its square: with the default sizes, x is (190 - 140) / 2 = 25 and y
    // is 0.05 * 290 = 14.5.
    image->setPosition(($width - iconSize) / 2, 0.05 * $height);
    addChild(image);

    titleText = rt::make<rt::TextField>();
    titleText->setDefaultTextFormat({.font = "BoxTitleFont",
                                     .size = 18,
                                     .color = 0x616161,
                                     .align = rt::TextAlign::Center,
                                     .leading = -3});
    titleText->setMultiline(true);
    titleText->setWordWrap(true);
    titleText->setSelectable(false);
    titleText->setMouseEnabled(false);
    titleText->setText(std::move(title));

    button = rt::make<rt::Container>();
    button->setName("button");
    auto install = orEmpty(assets ? assets->precache_button_background() : nullptr);
    smooth(install);
    install->setX(assets ? assets->pc_btn_background_x : 0);
    button->addChild(install);
    addChild(button);

    addEventListener(rt::EventType::MouseUp, [this](rt::Event&) { onRelease(); });

    new_ribbon = orEmpty(assets ? assets->new_ribbon() : nullptr);
    smooth(new_ribbon);
    // Added even while hidden, so that the title keeps its child index.
    new_ribbon->setVisible(false);
    new_ribbon->setPosition(-4, -5);
    addChild(new_ribbon);

    // With the defaults the title box is 152 wide and 44 high, at x 19 and y 140 + 29 = 169.
    titleText->setBoxSize(0.8 * $width, 2 * 22);
    titleText->setPosition(0.1 * $width, iconSize + 2 * 0.05 * $height);
    // Needs the install art already inside the button, because its height sets how far the button
    // sits above the bottom margin.
    button->setPosition($width / 2, $height - 0.05 * $height - button->height());
    addChild(titleText);

    checkInstalled();
}

void GameBox::checkInstalled() {
    if (!CrossPromotion::apk || !CrossPromotion::apk->hasApp(apk)) return;
    // Set before the play art is looked up: without that art the tile keeps its install look but
    // still launches the app.
    installed_ = true;
    auto play = CrossPromotion::assets ? CrossPromotion::assets->precache_playbutton_background() : nullptr;
    if (!play) return;
    smooth(play);
    play->setX(CrossPromotion::assets->pc_btn_background_x);
    button->removeChildren();
    button->addChild(play);
}

void GameBox::onRelease() {
    // A release while the list is sliding belongs to the slide and must not open anything.
    if (slideList && slideList->sliding) return;
    const CrossPromotion* reference = moreGames ? moreGames->reference : nullptr;
    const std::string place = apk + "/click/icon-p" + std::to_string(index);
    // If the launch fails, control falls through to the feed link. For apk "demo" at index 2 the
    // tracked label is "demo/click/icon-p2/play" after a launch and
    // "demo/click/icon-p2/go-to-market" otherwise.
    if (installed_ && CrossPromotion::apk && CrossPromotion::apk->run(apk)) {
        parts::track("panel-more-games-icon", place + "/play", reference);
        return;
    }
    parts::track("panel-more-games-icon", place + "/go-to-market", reference);
    parts::openFeedLink(url);
}

void GameBox::trackView() {
    // Uses the current index, so the tile must have its place before its view is tracked.
    parts::track("panel-more-games-icon", apk + "/view/icon-p" + std::to_string(index),
                 moreGames ? moreGames->reference : nullptr);
}

std::string GameBox::toString() const {
    return "[Game: " + apk + " " + (installed_ ? "true" : "false") + " " + titleText->text() + "]";
}

} // namespace more_games
