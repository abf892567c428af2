#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/singleton.h"
#include "map/rules/order_data_model.h"

namespace glintfall {

// The store of the one running order wait, the save file "OrderData.json". Every operation finishes
// on a later frame and then calls `done` on the main thread with an error text (empty on success).
// Operations run in the order they were started.
class OrderDataController : public Singleton<OrderDataController> {
public:
    using Done = std::function<void(const std::string& error)>;

    std::optional<OrderDataModel> OrderData;

    // Loads the file when it exists; OrderData becomes the record, or none without a file. A file that
    // does not hold a record is an error and leaves OrderData none.
    void LoadCurrentOrderDataAsync(Done done = {});
    // Writes OrderData over the file's content (an error when there is no record).
    void SaveCurrentOrderDataModelAsync(Done done = {});
    // OrderData := none, then deletes the file.
    void ClearCurrentOrderAsync(Done done = {});

    static constexpr const char* kFileName = OrderDataModel::kFileName;
};

}  // namespace glintfall
