#pragma once
// A named local key/value store of Booleans and texts, kept in one file under the user's data folder.
//
// Folder, first that applies: Store::setFolder(path); the runtime's RuntimeOptions::storeFolder; the
// SHOP_STORE_DIR environment variable; the platform's per-user data folder (DataFolder.h). The
// folder belongs to the current runtime and is resolved when a store is opened; changing it later
// does not move a store already open.
//
// Names: 1 to 100 characters from [A-Za-z0-9_-]; anything else is rejected (open logs one error
// line and returns nullopt), so a name can never reach outside the folder. The file of store
// "abc" is <folder>/abc.json. (On a case-insensitive file system "Abc" and "abc" share a file.)
//
// File format, version 1, UTF-8 JSON written by flush and readable by hand:
//     {
//       "format": "shopgame-store",
//       "version": 1,
//       "values": { "soundStatus": false, "playerName": "Ana" }
//     }
// A value is a JSON Boolean or string; its JSON type is its type in the store.
//
// Opening: a missing file is an empty store. A file that cannot be read or is not a valid
// version-1 store (bad JSON, other version, a value of another type) opens as empty with one
// error line, and the file is renamed aside to <file>.corrupt-<n> (smallest free n >= 1) so the
// next flush does not destroy it. If it cannot be moved aside, flush refuses to write.
//
// A file larger than kMaxFileBytes is treated as corrupt (kept aside, one line) without being read
// to its end; so is anything but a regular file in its place (a folder, a FIFO, a device), which is
// never read at all, so start-up cannot block on it.
//
// Flushing is atomic: the whole store goes to <file>.tmp in the same folder, is fsynced, renamed
// over <file>, and the folder is fsynced. A crash at any moment leaves either the previous or the
// new contents, never a mix; a <file>.tmp left by a crash is ignored and reused. One process per
// store: two processes flushing the same store share the temporary file.
//
// Changes live in memory until flush (or clear). Opening one name twice gives two independent
// copies; the last flush wins. Main thread only. flush blocks until the device has the data
// (fsync: milliseconds on a phone), so call it when values must survive a kill, not every frame.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

class Store {
  public:
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // The store's file, or nullopt (with an error line) for a bad name or when no data folder is
    // known. A file that is missing, unreadable or corrupt still gives a store (empty); see above.
    static std::optional<Store> open(std::string_view name);

    // Overrides the folder for stores opened from now on, in the current runtime; an empty path
    // restores the default.
    static void setFolder(std::filesystem::path folder);
    // The folder the next open would use; nullopt when none is known.
    static std::optional<std::filesystem::path> folder();
    static bool isValidName(std::string_view name);

    // The points of a flush, in order: the temporary file made, half the text in it, all of it,
    // synced, closed; renamed over the store's file; the folder synced.
    enum class FlushStep { TempOpened, HalfWritten, Written, Synced, Closed, Renamed, FolderSynced };
    // Called at each point of every flush in the current runtime, so a test can end the process
    // exactly there (a crash mid-flush); empty (the default) calls nothing.
    static void setFlushStepHook(std::function<void(FlushStep)> hook);

    Store(Store&&) = default;
    Store& operator=(Store&&) = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool has(std::string_view key) const;
    // nullopt when the key is missing or holds the other type.
    std::optional<bool> getBool(std::string_view key) const;
    std::optional<std::string> getText(std::string_view key) const;

    // Replace the value and its type. False (with an error line, nothing changed) when the key
    // or the text is not valid UTF-8, which the file could not hold.
    bool setBool(std::string_view key, bool value);
    bool setText(std::string_view key, std::string_view value);
    // True when the key was there.
    bool erase(std::string_view key);
    // In byte order.
    std::vector<std::string> keys() const;

    // Writes the whole store to its file (see above). False, with an error line, when the new
    // contents are not safely on the device.
    bool flush();
    // Removes every key and flushes; returns what flush returns.
    bool clear();

    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    using Value = std::variant<bool, std::string>;

    Store(std::string name, std::filesystem::path path) : name_(std::move(name)), path_(std::move(path)) {}
    void load();
    bool set(std::string_view key, Value value);

    std::string name_;
    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    // Set when a bad file could not be moved aside: writing would destroy it.
    bool writeBlocked_ = false;
};

} // namespace rt
