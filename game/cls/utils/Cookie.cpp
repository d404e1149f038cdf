/*
 * Keeps the game's yes-or-no settings in a store named after GameID. start opens the store, marks
 * it ready, then for two known settings loads the stored value or writes the current one as the
 * default. The other calls ask isOpen before they touch the store, and check and get also remember
 * the last value read. Changes go to the open store, and save flushes them.
 */
#include "cls/utils/Cookie.h"

#include "cls/data/AppConfig.h"
#include "cls/data/Repository.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Tracer.h"

#include <algorithm>

namespace cls::utils {

using data::AppConfig;
using data::Repository;

Cookie::Cookie() {
    setName("cookie");
    addEventListener(rt::EventType::AddedToStage, [this](rt::Event&) { start(); }, {.once = true});
}

std::string Cookie::storeName() {
    // AppInfo must have filled GameID by now. Only the dots are removed: "air.my.game" becomes
    // "airmygame".
    std::string id = AppInfo::GameID;
    std::erase(id, '.');
    return id;
}

void Cookie::start() {
    name_ = storeName();
    cookie = rt::Store::open(name_);
    if (!cookie) {
        // The store's own error line says why; the game goes on with the defaults.
        Tracer::log("[COOKIE]:", "[ERROR]:", " Cookies Shared Objects could not be opened for: ", name_);
        return;
    }
    Tracer::log("[COOKIE]:", " Cookies Shared Objects are initialized for: ", name_);
    // This has to be set before the loop, because check, get and write all go through isOpen,
    // which tests it.
    Repository::cookieStatus = true;

    struct Key {
        const char* name;
        bool* field;
    };
    for (Key key : {Key{"soundStatus", &Repository::soundStatus},
                    Key{"privacyOneTimeClickedStatus", &AppConfig::privacyOneTimeClickedStatus}}) {
        // The store keeps each value's type; a text here ("false") is no answer this game gave, and
        // taking the default in its place would bring back a notice already answered: say so.
        if (!check(key.name) && cookie->getText(key.name))
            Tracer::log("[COOKIE]:", "[ERROR]:",
                        std::string(" value *") + key.name + "* holds the text \"" +
                            cookie->getText(key.name)->substr(0, 40) +
                            "\", not true or false: the default replaces it");
        // A new store has neither key, so the defaults are written; the next start finds them and
        // loads them into the fields.
        if (!check(key.name))
            write(key.name, *key.field);
        else
            *key.field = get(key.name).value_or(*key.field);
    }
    // One flush covers both keys, as the writes above are given no save callback.
    save();
}

bool Cookie::isOpen() {
    // Both parts count: a failed open leaves no store, and reset drops the store while
    // cookieStatus stays as it was.
    if (Repository::cookieStatus && cookie) return true;
    Tracer::log("[COOKIE]:", "Cookie <", name_, "> isn't initialized!");
    return false;
}

std::optional<bool> Cookie::check(std::string_view objName) {
    if (!isOpen()) return lastRead_;
    lastRead_ = cookie->getBool(objName);
    return lastRead_;
}

std::optional<bool> Cookie::get(std::string_view objName) {
    if (!isOpen()) return lastRead_;
    lastRead_ = cookie->getBool(objName);
    Tracer::log("[COOKIE]:", " GET value *", objName,
                "* status: ", lastRead_ ? LogPart(*lastRead_) : LogPart());
    return lastRead_;
}

void Cookie::set(std::string_view objName, bool obj) {
    if (!isOpen()) return;
    cookie->setBool(objName, obj);
    Tracer::log("[COOKIE]:", " SET value *", objName, "* status: ", obj);
}

void Cookie::write(std::string_view objName, bool obj, const std::function<void()>& saveFn) {
    if (!isOpen()) return;
    cookie->setBool(objName, obj);
    Tracer::log("[COOKIE]:", " WRITE value *", objName, "* status: ", obj ? "true" : "false");
    // The sound switch passes save here, so its change is flushed at once; without a callback this
    // call flushes nothing.
    if (saveFn) saveFn();
}

bool Cookie::save() {
    if (!isOpen()) return false;
    if (!cookie->flush()) {
        Tracer::log("[COOKIE]:", "[ERROR]:", " SAVE failed, cookies not on the device: *", name_);
        return false;
    }
    Tracer::log("[COOKIE]:", " SAVE all cookies: *", name_);
    return true;
}

// Erases the keys in the open store but does not flush; that takes a separate save.
void Cookie::clear() {
    if (!isOpen()) return;
    for (const auto& key : cookie->keys()) cookie->erase(key);
    Tracer::log("[COOKIE]:", " CLEAR all cookies: *", name_);
}

// Lets go of the store without erasing its values, so a later start can read them again.
void Cookie::reset() {
    cookie.reset();
    name_.clear();
    lastRead_.reset();
}

} // namespace cls::utils
