/*
 * Reads and writes named values through a store opened for the length of one call. Saving goes
 * through write, loading through read, and initData uses both on the same open store. A store that
 * does not open gives false or nullopt.
 */
#include "omrik/wit/data/DataManager.h"

#include "runtime/store/Store.h"

namespace omrik::wit::data {
namespace {

// The conditions test whether a value was found, not the value itself, so a stored false is
// returned and does not fall through to the text.
std::optional<DataValue> read(const rt::Store& store, std::string_view name) {
    if (auto b = store.getBool(name)) return *b;
    if (auto t = store.getText(name)) return *t;
    return std::nullopt;
}

bool write(rt::Store& store, std::string_view name, const DataValue& data) {
    bool set = std::holds_alternative<bool>(data) ? store.setBool(name, std::get<bool>(data))
                                                  : store.setText(name, std::get<std::string>(data));
    // A refused set skips the flush and already counts as failure.
    return set && store.flush();
}

} // namespace

bool DataManager::saveData(std::string_view name, const DataValue& data) {
    auto store = rt::Store::open(data_id_);
    return store && write(*store, name, data);
}

std::optional<DataValue> DataManager::loadData(std::string_view name) const {
    auto store = rt::Store::open(data_id_);
    return store ? read(*store, name) : std::nullopt;
}

std::optional<DataValue> DataManager::initData(std::string_view name, const DataValue& defaultValue) {
    auto store = rt::Store::open(data_id_);
    if (!store) return std::nullopt;
    // The write's result is not checked here: the caller gets what the store holds afterwards, not
    // defaultValue itself.
    if (!store->has(name)) write(*store, name, defaultValue);
    return read(*store, name);
}

bool DataManager::saveAndRefresh(std::string_view name, const std::any&, const DataValue& data) {
    return saveData(name, data);
}

} // namespace omrik::wit::data
