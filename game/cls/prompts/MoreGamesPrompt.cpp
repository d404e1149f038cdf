/*
 * Fills the panel's slots from downloaded replies and turns a click back into a link. open()
 * starts the feed and wires the buttons; a reply with a true status goes through onReply, which
 * stores pictures and links by slot index and has fillSlot swap the loader. onButton reads the
 * same index back from the clicked instance's name. closing() stops the feed and unloads the
 * pictures.
 */
#include "cls/prompts/MoreGamesPrompt.h"

#include "cls/data/Settings.h"
#include "cls/sound/MusicSound.h"
#include "runtime/app/Links.h"
#include "runtime/core/Log.h"

#include <charconv>

namespace cls::prompts {

const utils::ArtTable<MoreGamesPrompt>& MoreGamesPrompt::art() {
    static const utils::ArtTable<MoreGamesPrompt> table{
        {&MoreGamesPrompt::closeBtn_, "closeBtn"},
        {&MoreGamesPrompt::slots_, "image_mc#", 1},
    };
    return table;
}

void MoreGamesPrompt::open() {
    rt::Log::line("[TRACE]:Init MoreGamesClass");
    feed_ = std::make_unique<MakerFeed>(
        data::Settings::current().moreGamesUrl, "/data/getdata.php",
        MakerFeed::Handlers{
            .onStatus =
                [](bool available) {
                    rt::Log::line(available ? "[INTERNET-MoreGames]: ON" : "[INTERNET-MoreGames]: OFF");
                },
            .onReply = [this](const std::string& text) { onReply(text); },
            .onError =
                [](const rt::NetError& error) {
                    rt::Log::line("[MOREGAMES]: error: " + error.message);
                    rt::Log::line("[MOREGAMES]: error: " + std::to_string(error.code));
                },
        });
    feed_->start();
    listenButtons(
        {closeBtn_, slots_[0], slots_[1], slots_[2], slots_[3], slots_[4], slots_[5], slots_[6], slots_[7]});
}

void MoreGamesPrompt::onReply(const std::string& text) {
    if (isClosed()) return;
    auto reply = MoreGamesReply::parse(text);
    status_ = reply.status;
    // This holds for later replies too: one whose status is not "true" closes a panel that an
    // earlier reply had already filled.
    if (!status_) {
        rt::Log::line(reply.hasStatus ? "[MOREGAMES]: status is not true, closing"
                                      : "[MOREGAMES]: reply without a status, closing");
        return close();
    }
    // A short reply is still used: 12 fields give the status, eight pictures and the first link.
    // The other links stay empty, which also clears those of an earlier reply.
    if (reply.fields < MoreGamesReply::kCompleteFields)
        rt::Log::line("[MOREGAMES]: short reply, " + std::to_string(reply.fields) + " fields");
    for (std::size_t i = 0; i < gamesNumber; ++i) {
        const std::string n = std::to_string(i + 1);
        pictures_[i] = reply.pictures[i];
        rt::Log::line("[MOREGAMES]: imageLink" + n + ": " + forLogLine(pictures_[i]) + " -AND- urlLink" + n +
                      ": " + forLogLine(reply.links[i]));
        // The line above logs the link as it was sent; what is stored is empty if refused, and
        // onButton then opens nothing for that slot.
        links_[i] = openableLink(reply.links[i], "[MOREGAMES]:", "urlLink" + n);
        fillSlot(i);
    }
}

void MoreGamesPrompt::fillSlot(std::size_t i) {
    const auto& slot = slots_[i];
    if (!slot) return;
    // Each reply refills the slots: the old picture goes first.
    if (auto& old = loaders_[i]) {
        old->unload();
        slot->removeChild(*old);
        old.reset();
    }
    if (pictures_[i].empty()) return;
    loaders_[i] = rt::make<rt::Loader>();
    loaders_[i]->setName("picture");
    slot->addChild(loaders_[i]);
    loaders_[i]->load({.url = pictures_[i]});
}

void MoreGamesPrompt::onButton(std::string_view name, rt::Event&) {
    sound::MusicSound::btnClickSound();
    if (name == "closeBtn") return close();
    constexpr std::string_view prefix = "image_mc";
    if (!name.starts_with(prefix)) return;
    int n = 0;
    auto digits = name.substr(prefix.size());
    // "image_mc3" gives n = 3 and index 2. A name without digits fails to parse, and 0 or 9 lies
    // outside 1-8, so the index stays within the array.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), n).ec != std::errc{} || n < 1 ||
        n > gamesNumber)
        return;
    const std::string& link = links_[static_cast<std::size_t>(n - 1)];
    if (link.empty()) return;
    rt::Log::line("[MOREGAMES]: You currently accessed urlLink" + std::to_string(n) + ": " + link);
    (void)rt::Links::open(link, "_blank");
}

void MoreGamesPrompt::closing() {
    if (feed_) feed_->stop();
    for (auto& loader : loaders_)
        if (loader) loader->unload();
}

} // namespace cls::prompts
