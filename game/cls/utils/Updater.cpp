/*
 * Fetches a picture and, once it has arrived, puts a notice over the stage that ends in a click.
 * The load completion calls the same public function that can be called directly, so showing copes
 * with a picture that isn't there. All state is static: one loader, one notice clip and one bag of
 * click connections, so a new notice replaces the one on the stage. Texts and colour are read from
 * XMLInfo at the moment of showing, so they must be set before then.
 */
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

namespace cls::utils {

void Updater::load(const std::string& link) {
    loader_ = rt::make<rt::Loader>();
    request_ = link;
    rt::Log::line(link);
    rt::Log::line("[URLRequest url=\"" + link + "\"]");
    // An empty link is still logged, but nothing is requested, so no completion comes and no
    // notice appears.
    if (link.empty()) return;
    loader_->load(rt::HttpRequest{.url = link}, [] {
        rt::Log::line("completeHandler: [Event type=\"complete\"]");
        show();
    });
}

void Updater::show() {
    rt::Stage* stage = data::Repository::STAGE_REF;
    auto holder = AssetLibrary::get().createClip(kSymbol);
    if (!stage || !holder) return;
    // Tested only after the new clip exists, so a failed creation leaves the old notice standing.
    // Passing false takes it off without opening the store.
    if (updaterHolder_) close(false);
    updaterHolder_ = holder;
    stage->addChild(holder);

    auto text = [&](const char* name, const std::string& value) {
        if (auto field = holder->childAs<rt::TextField>(name)) field->setText(value);
    };
    const auto [first, second] = messageLines(XMLInfo::GAME_UPDATER_Message);
    text("titleTxt", XMLInfo::GAME_UPDATER_Name);
    text("messageTxt1", first);
    text("messageTxt2", second);

    // Captures the flag by value because the handler outlives this call. Names missing from the
    // clip are skipped.
    auto click = [&](const char* name, bool accepted) {
        if (auto button = holder->getChildByName(name))
            clicks_ +=
                button->addEventListener(rt::EventType::Click, [accepted](rt::Event&) { close(accepted); });
    };
    click("no", false);
    click("yes", true);
    click("image", true);

    const double w = data::Repository::STAGE_WIDTH, h = data::Repository::STAGE_HEIGHT;
    if (auto bg = holder->childAs<rt::Container>("bg")) {
        bg->setWidth(w);
        bg->setHeight(h);
        auto tint = rt::make<rt::Shape>();
        tint->setName("tint");
        // Keeps the low 24 bits: 0x1FF0066 fills with 0xFF0066.
        tint->graphics().beginFill(XMLInfo::GAME_UPDATER_ColorID & 0xFFFFFF);
        tint->graphics().drawRect(0, 0, w, h);
        bg->addChild(tint);
    }
    if (auto image = holder->childAs<rt::Container>("image"); image && loader_ && loader_->content()) {
        loader_->content()->setPosition(0, 0);
        image->addChild(loader_->content());
    }
}

void Updater::close(bool accepted) {
    clicks_.disconnectAll();
    // The local pointer keeps the clip alive through its removal, while the static one is already
    // empty.
    auto holder = std::move(updaterHolder_);
    updaterHolder_.reset();
    if (holder && holder->parent()) holder->parent()->removeChild(*holder);
    if (accepted) Use::gotoLink(data::Repository::_market + AppInfo::GameID);
}

void Updater::reset() {
    clicks_.disconnectAll();
    if (updaterHolder_ && updaterHolder_->parent()) updaterHolder_->parent()->removeChild(*updaterHolder_);
    updaterHolder_.reset();
    loader_.reset();
    request_.clear();
}

} // namespace cls::utils
