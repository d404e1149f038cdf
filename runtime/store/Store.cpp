/*
 * Keeps named values in memory and saves them as a small JSON file. open() checks the name, picks
 * and creates the folder, and calls load(), which takes in a whole valid document or none of it
 * and moves a bad file aside. The setters go through set(), which admits only text that JSON can
 * hold, so flush() can write out whatever is in the map. flush() replaces the file by way of a
 * temporary one, and refuses when load() had to leave a bad file in place. The folder override and
 * the flush hook live in the current Runtime, so one must exist before they are used.
 */
#include "runtime/store/Store.h"

#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/core/RegularFile.h"
#include "runtime/store/DataFolder.h"
#include "runtime/store/detail/StoreState.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace rt {
namespace {

constexpr std::string_view kFormat = "shopgame-store";
constexpr int kVersion = 1;
constexpr std::size_t kMaxNameLength = 100;

// A reference into the current runtime's state, so setFolder() can assign through it. An empty
// path means no override.
std::filesystem::path& folderOverride() { return Runtime::current().store().folder; }

std::string errnoText(int err) { return std::strerror(err); }

// A rejected name as it can safely go into a log line.
std::string printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        // The backslash is escaped too, so a literal \x0a in a name cannot be mistaken for an
        // escaped newline.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            // Room for the backslash, the x, two digits and the closing zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

// Strict: no overlong forms, no surrogates, nothing above U+10FFFF (what the JSON writer accepts).
bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra;
        unsigned lo = 0x80, hi = 0xBF; // allowed range of the first continuation byte
        // C0 and C1 are left out, as they could only begin overlong forms of ASCII. The narrower
        // ranges for E0, ED, F0 and F4 below shut out the remaining overlong forms, the surrogates
        // and values past U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // The bytes left include the lead byte, so they must exceed extra. E2 82 at the end of the
        // text has 2 left and needs 3, and is refused before s[i + k] could read past the end.
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto b = static_cast<unsigned char>(s[i + k]);
            unsigned min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
            if (b < min || b > max) return false;
        }
        i += extra + 1;
    }
    return true;
}

// write() may take only part of the data, so the loop goes on with the rest, and it tries again
// after a signal. On failure errno is left for the caller to report.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Why `doc` is not a version-1 store, or nullopt when it is one.
std::optional<std::string> checkDocument(const nlohmann::json& doc) {
    if (!doc.is_object()) return "not a JSON object";
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || format->get<std::string>() != kFormat)
        return "no \"format\": \"shopgame-store\"";
    // The number must be written as an integer: 1.0 parses as floating point and is refused.
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) return "no integer \"version\"";
    if (version->get<long long>() != kVersion)
        return "version " + std::to_string(version->get<long long>()) + " is not one this game reads";
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return "no \"values\" object";
    // One value of another type rejects the whole document, so load() can treat a value that is
    // not Boolean as text without checking again.
    for (auto& [key, value] : values->items())
        if (!value.is_boolean() && !value.is_string())
            return "value of \"" + key + "\" is neither Boolean nor text";
    return std::nullopt;
}

} // namespace

bool Store::isValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (char c : name) {
        // The ranges are spelt out, so the result does not depend on the locale.
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

void Store::setFolder(std::filesystem::path folder) { folderOverride() = std::move(folder); }

void Store::setFlushStepHook(std::function<void(FlushStep)> hook) {
    Runtime::current().store().flushStepHook = std::move(hook);
}

std::optional<std::filesystem::path> Store::folder() {
    // An empty path at this step or the next means not set, and the search moves on.
    if (!folderOverride().empty()) return folderOverride();
    if (const auto& given = Runtime::current().options().storeFolder; !given.empty()) return given;
    const char* env = std::getenv("SHOP_STORE_DIR");
    // A variable that is set but empty counts as absent.
    if (env && *env) return std::filesystem::path(env);
    return platformDataFolder();
}

std::optional<Store> Store::open(std::string_view name) {
    if (!isValidName(name)) {
        Log::error("store: bad name \"" + printable(name) + "\" (1 to " + std::to_string(kMaxNameLength) +
                   " characters from A-Z a-z 0-9 _ -)");
        return std::nullopt;
    }
    auto dir = folder();
    if (!dir) {
        Log::error("store " + std::string(name) + ": no folder to keep it in");
        return std::nullopt;
    }
    std::error_code ec;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(*dir, ec);
    Store store(std::string(name), *dir / (std::string(name) + ".json"));
    // Still a store: it starts empty and its flushes will report the problem. Nothing is read, so
    // no line blames a file inside a folder that is not there.
    if (ec) {
        // A separate code, so that these checks do not overwrite ec, whose message is logged
        // below.
        std::error_code isDir;
        if (std::filesystem::exists(*dir, isDir) && !std::filesystem::is_directory(*dir, isDir))
            Log::error("store " + std::string(name) + ": the store folder " + dir->string() +
                       " is a file, not a folder; nothing can be kept");
        else
            Log::error("store " + std::string(name) + ": cannot create folder " + dir->string() + " (" +
                       ec.message() + ")");
        return store;
    }
    store.load();
    return store;
}

// Fills values_ from the file, or leaves it empty. Each failure only sets reason and falls through
// to the shared code at the end, which moves the file aside; a good or missing file returns before
// that.
void Store::load() {
    RegularFileRead read = readRegularFile(path_, kMaxFileBytes);
    // No file yet is the normal first start: nothing to log and nothing to move.
    if (read.err == ENOENT) return;

    std::string reason;
    if (read.err != 0 || read.notRegular) {
        reason = "cannot be read (" + read.whyNot() + ")";
    } else if (read.tooLarge) {
        reason = "is larger than the " + std::to_string(kMaxFileBytes / 1024) + " KiB a store may hold";
    } else {
        // With exceptions off, bad input gives a discarded value, which is tested next.
        auto doc = nlohmann::json::parse(read.text, nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded()) {
            reason = "is not valid JSON";
        } else if (auto problem = checkDocument(doc)) {
            reason = "is not a store: " + *problem;
        } else {
            // Reached only after the whole document passed checkDocument(), so a store is never
            // half loaded.
            for (auto& [key, value] : doc["values"].items()) {
                if (value.is_boolean())
                    values_.emplace(key, value.get<bool>());
                else
                    values_.emplace(key, value.get<std::string>());
            }
            return;
        }
    }

    // Keep the bad file for whoever wants to look at it; the store starts empty.
    std::string prefix = "store " + name_ + ": " + path_.string() + " " + reason;
    for (int n = 1; n <= 10000; ++n) {
        std::filesystem::path aside = path_;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        // rename() would silently replace an earlier copy, so taken names are skipped.
        // symlink_status looks at the link itself, so even a link that points nowhere counts as
        // taken.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        if (::rename(path_.c_str(), aside.c_str()) != 0) {
            // From now on this store works in memory only: flush() fails until the name is opened
            // again and loads without trouble.
            writeBlocked_ = true;
            Log::error(prefix + "; cannot move it aside (" + errnoText(errno) +
                       "), so it will not be overwritten");
            return;
        }
        Log::error(prefix + "; kept aside as " + aside.string() + ", starting empty");
        return;
    }
    writeBlocked_ = true;
    Log::error(prefix + "; no free name to move it aside, so it will not be overwritten");
}

bool Store::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<bool> Store::getBool(std::string_view key) const {
    auto it = values_.find(key);
    // The type is checked first, because std::get throws when the variant holds the other one.
    if (it == values_.end() || !std::holds_alternative<bool>(it->second)) return std::nullopt;
    return std::get<bool>(it->second);
}

std::optional<std::string> Store::getText(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    return std::get<std::string>(it->second);
}

// Both checks come before the map is touched, so a refused call leaves the old value in place.
// They matter to flush() as well: the JSON library's dump() throws on invalid UTF-8 by default.
bool Store::set(std::string_view key, Value value) {
    if (!isValidUtf8(key)) {
        Log::error("store " + name_ + ": a key is not valid UTF-8; not set");
        return false;
    }
    if (auto* text = std::get_if<std::string>(&value); text && !isValidUtf8(*text)) {
        Log::error("store " + name_ + ": the text for \"" + std::string(key) +
                   "\" is not valid UTF-8; not set");
        return false;
    }
    // The map's transparent comparison finds the key without building a string; one is made only
    // for a new entry. Assigning the variant replaces the old type along with the value.
    auto it = values_.find(key);
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
    return true;
}

bool Store::setBool(std::string_view key, bool value) { return set(key, value); }

// The copy is explicit because a string_view does not turn into the variant by itself.
bool Store::setText(std::string_view key, std::string_view value) { return set(key, std::string(value)); }

// Changes memory only; the key stays in the file until the next flush.
bool Store::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

std::vector<std::string> Store::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (auto& [key, value] : values_) out.push_back(key);
    return out;
}

// Returns false at the first step that fails. Up to the rename, a failure leaves the store's file
// as it was; after it, false means that the new file is in place but may not survive a power cut.
bool Store::flush() {
    auto fail = [this](const std::string& what) {
        Log::error("store " + name_ + ": not flushed: " + what);
        return false;
    };
    if (writeBlocked_) return fail(path_.string() + " holds a bad file that could not be moved aside");

    // The ordered kind keeps insertion order, so format and version stand at the top of the file.
    nlohmann::ordered_json doc;
    doc["format"] = std::string(kFormat);
    doc["version"] = kVersion;
    doc["values"] = nlohmann::ordered_json::object();
    // visit hands over the bool or the string itself, so the JSON type matches the stored one.
    for (auto& entry : values_) std::visit([&](auto& v) { doc["values"][entry.first] = v; }, entry.second);
    std::string text = doc.dump(2) + "\n";

    // A copy: a hook may replace itself.
    const auto hook = Runtime::current().store().flushStepHook;
    auto reached = [&hook](FlushStep step) {
        if (hook) hook(step);
    };

    std::filesystem::path tmp = path_;
    tmp += ".tmp";
    // O_TRUNC empties a temporary file left by an earlier run. A newly made one is readable and
    // writable by its owner alone.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create " + tmp.string() + " (" + errnoText(errno) + ")");
    reached(FlushStep::TempOpened);
    // In two halves, so a test can stop the process with a cut-off file on the disk.
    const std::string_view whole = text;
    // 101 bytes go out as 50 and then 51.
    bool written = writeAll(fd, whole.substr(0, whole.size() / 2));
    if (written) reached(FlushStep::HalfWritten);
    written = written && writeAll(fd, whole.substr(whole.size() / 2));
    // errno is saved at once, since the hook and the calls that follow may change it.
    int err = written ? 0 : errno;
    if (written) reached(FlushStep::Written);
    // The data must reach the device before the rename; otherwise a crash could leave the new name
    // on an incomplete file.
    if (written && ::fsync(fd) != 0) {
        written = false;
        err = errno;
    }
    if (written) reached(FlushStep::Synced);
    // close can report a deferred write error.
    if (::close(fd) != 0 && written) {
        // Gets here only if no earlier step failed, so the first error is the one reported.
        written = false;
        err = errno;
    }
    if (written) reached(FlushStep::Closed);
    if (!written) {
        ::unlink(tmp.c_str());
        return fail("cannot write " + tmp.string() + " (" + errnoText(err) + ")");
    }
    // Replaces the old file in one step, so a reader finds either the old contents or the new.
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return fail("cannot rename " + tmp.string() + " to " + path_.string() + " (" + errnoText(err) + ")");
    }
    reached(FlushStep::Renamed);

    // The rename itself is only durable once the folder is.
    std::filesystem::path dir = path_.parent_path();
    // A bare file name has no parent path; its folder is then the current one.
    int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return fail("cannot open folder " + dir.string() + " (" + errnoText(errno) + ")");
    // EINVAL: the file system has no folder sync; nothing more can be done there.
    if (::fsync(dirFd) != 0 && errno != EINVAL) {
        // Saved before close() can change it.
        err = errno;
        ::close(dirFd);
        return fail("cannot sync folder " + dir.string() + " (" + errnoText(err) + ")");
    }
    ::close(dirFd);
    reached(FlushStep::FolderSynced);
    return true;
}

// The keys are gone from memory even when the flush fails; the file may then still hold the old
// ones.
bool Store::clear() {
    values_.clear();
    return flush();
}

} // namespace rt
