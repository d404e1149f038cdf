#include "cls/utils/Updater.h"

#include "cls/data/Repository.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/AssetLibrary.h"
#include "cls/utils/Use.h"
#include "cls/utils/XMLInfo.h"
#include "runtime/core/Log.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Connection.h"
#include "runtime/events/Event.h"
#include "runtime/net/Loader.h"

namespace cls::utils {

namespace {

struct State {
    rt::MovieClipPtr holder;
    rt::LoaderPtr loader;
    rt::ConnectionBag clicks;
};

// Never destroyed: a picture still on its way at exit must not outlive the network it uses.
State& state() {
    static State* s = new State();
    return *s;
}

void setText(const rt::MovieClip& holder, const char* name, const std::string& text) {
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(holder.getChildByName(name))) t->setText(text);
}

} // namespace

const rt::MovieClipPtr& Updater::updaterHolder() { return state().holder; }

void Updater::load(const std::string& link) {
    State& s = state();
    s.loader = rt::make<rt::Loader>();
    rt::Log::line("Updater link: " + link + " request: " + (link.empty() ? "none" : link));
    if (link.empty()) return;
    s.loader->load({.url = link}, [link] {
        rt::Log::line("completeHandler: picture loaded from " + link);
        show();
    });
}

void Updater::show() {
    State& s = state();
    rt::Stage* stage = data::Repository::STAGE_REF;
    if (!stage) return;
    // One notice at a time: a second one replaces the first.
    if (s.holder) close(false);
    s.holder = AssetLibrary::get().createClip("updaterHolder");
    if (!s.holder) return;
    stage->addChild(s.holder);

    const std::string& message = XMLInfo::GAME_UPDATER_Message;
    const std::size_t amp = message.find('&');
    std::string first = message.substr(0, amp);
    std::string second;
    if (amp != std::string::npos) {
        second = message.substr(amp + 1);
        second = second.substr(0, second.find('&'));
    }
    setText(*s.holder, "titleTxt", XMLInfo::GAME_UPDATER_Name);
    setText(*s.holder, "messageTxt1", first);
    setText(*s.holder, "messageTxt2", second);

    for (const char* name : {"no", "yes", "image"}) {
        if (auto button = s.holder->getChildByName(name)) {
            const bool accept = std::string_view(name) != "no";
            s.clicks +=
                button->addEventListener(rt::EventType::Click, [accept](rt::Event&) { close(accept); });
        }
    }

    const double w = data::Repository::STAGE_WIDTH, h = data::Repository::STAGE_HEIGHT;
    if (auto bg = std::dynamic_pointer_cast<rt::Container>(s.holder->getChildByName("bg"))) {
        // The maker's colour above the art, in bg's own units so that it scales with it.
        auto fill = rt::make<rt::Shape>();
        fill->graphics().beginFill(XMLInfo::GAME_UPDATER_ColorID & 0xFFFFFF);
        fill->graphics().drawRect(0, 0, w, h);
        fill->graphics().endFill();
        bg->addChild(fill);
        bg->setWidth(w);
        bg->setHeight(h);
    }
    if (auto image = std::dynamic_pointer_cast<rt::Container>(s.holder->getChildByName("image"))) {
        if (s.loader && s.loader->content()) image->addChild(s.loader);
    }
}

void Updater::close(bool accepted) {
    State& s = state();
    s.clicks.disconnectAll();
    if (s.holder && s.holder->parent()) s.holder->parent()->removeChild(*s.holder);
    s.holder = nullptr;
    if (accepted) Use::gotoLink(data::Repository::_market + AppInfo::GameID);
}

void Updater::reset() {
    State& s = state();
    s.clicks.disconnectAll();
    if (s.holder && s.holder->parent()) s.holder->parent()->removeChild(*s.holder);
    s.holder = nullptr;
    if (s.loader) s.loader->unload();
    s.loader = nullptr;
}

} // namespace cls::utils
