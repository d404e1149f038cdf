#pragma once
// Named values kept in one local store (Booleans and texts). Every call opens the store afresh, so
// two managers of one name see each other's saved values; saving flushes at once. A store name
// the runtime refuses (it names a file) leaves every call empty-handed, with the runtime's error.
#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace omrik::wit::data {

using DataValue = std::variant<bool, std::string>;

class DataManager {
  public:
    explicit DataManager(std::string data_id) : data_id_(std::move(data_id)) {}

    // False when the value could not be stored and flushed.
    bool saveData(std::string_view name, const DataValue& data);
    std::optional<DataValue> loadData(std::string_view name) const;
    // The stored value; a missing one is first stored as the default. A stored false stays false.
    std::optional<DataValue> initData(std::string_view name, const DataValue& defaultValue);
    // The same as saveData; the object is left as it is.
    bool saveAndRefresh(std::string_view name, const std::any& objectToRefresh, const DataValue& data);

    const std::string& dataId() const { return data_id_; }

  private:
    std::string data_id_;
};

} // namespace omrik::wit::data
