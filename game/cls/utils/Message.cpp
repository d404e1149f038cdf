/*
 * Keeps a single message box open at a time, with its clip and its closing timer in statics.
 * Opening fills a library clip, puts it on the stage and arms two ways out, a tap and a delayed
 * call. Both end in destroy, which cancels the timer, drops the listener and takes the clip off
 * its parent.
 */
#include "cls/utils/Message.h"

#include "cls/data/Repository.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/AssetLibrary.h"
#include "cls/utils/Tracer.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tween.h"

namespace cls::utils {
namespace {

const char kOwner = 0;
rt::ListenerKey tapKey() { return rt::ListenerKey(&kOwner, "messageTap"); }

} // namespace

void Message::show(const std::string& message, std::optional<std::string> title, bool background,
                   double seconds) {
    Tracer::log("[MESSAGE]:", "Showing Message: ", message);
    // Closing comes before the clip and stage checks, so a call that then returns early has still
    // taken the old box away.
    if (box_) destroy();
    rt::Stage* stage = data::Repository::STAGE_REF;
    auto clip = AssetLibrary::get().createClip(kSymbol);
    if (!clip || !stage) return;
    box_ = clip;
    stage->addChild(clip);
    clip->addEventListener(rt::EventType::Click, tapKey(), [](rt::Event&) {
        sound::MusicSound::btnClickSound2();
        destroy();
    });
    autoClose_ = rt::Tween::delayedCall(seconds, [] { destroy(); });

    if (!background)
        if (auto bg = clip->getChildByName("bg")) bg->setVisible(false);
    auto titleTxt = clip->childAs<rt::TextField>("titleTxt");
    auto messageTxt = clip->childAs<rt::TextField>("messageTxt");
    if (!title) {
        if (titleTxt) titleTxt->setVisible(false);
        if (messageTxt) {
            messageTxt->setY(messageTxt->y() - kNoTitleShift);
            messageTxt->setText(message);
        }
    } else {
        if (titleTxt) titleTxt->setText(*title);
        if (messageTxt) messageTxt->setText(message);
    }
}

void Message::reset() {
    box_.reset();
    autoClose_ = {};
}

void Message::destroy() {
    Tracer::log("[MESSAGE]:", "Destroy message!");
    // Without this, the timer of a box closed by a tap would later close whichever box is open by
    // then.
    autoClose_.kill();
    // The local keeps the clip alive while it is detached, and box_ is already null by then.
    auto clip = std::move(box_);
    box_.reset();
    if (!clip) return;
    clip->removeEventListener(rt::EventType::Click, tapKey());
    if (clip->parent()) clip->parent()->removeChild(*clip);
}

} // namespace cls::utils
