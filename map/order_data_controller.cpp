/*
 * Keeps one order record in memory and mirrors it to a single file through the engine's save-file
 * store. Loading, saving and clearing each look up the store, start an operation and hand its
 * error text to Report, which logs it and passes it to the caller's callback. Without a store the
 * callback runs inside the call itself.
 */
#include "map/order_data_controller.h"

#include "engine/core/engine.h"
#include "engine/storage/save_file_store.h"
#include "engine/util/log.h"

namespace glintfall {

namespace {

gf::SaveFileStore* Store() {
    gf::Engine* engine = gf::Engine::Instance();
    return engine ? engine->Service<gf::SaveFileStore>() : nullptr;
}

void Report(const OrderDataController::Done& done, const std::string& error) {
    if (!error.empty()) gf::Log::Error("OrderDataController: " + error);
    if (done) done(error);
}

}  // namespace

void OrderDataController::LoadCurrentOrderDataAsync(Done done) {
    gf::SaveFileStore* store = Store();
    if (!store) return Report(done, "no save-file store");
    gf::WeakRef<OrderDataController> self(this);
    // The weak reference lets `done` still run when the controller is gone by the time the answer
    // comes.
    store->Exists(kFileName, [self, done, store](gf::SaveFileOperation& exists) {
        if (!exists.Error().empty()) return Report(done, exists.Error());
        if (!exists.exists) {
            if (OrderDataController* c = self.Get()) c->OrderData.reset();
            return Report(done, {});
        }
        store->Load(kFileName, [self, done](gf::SaveFileOperation& load) {
            if (!load.Error().empty()) return Report(done, load.Error());
            std::optional<OrderDataModel> record = OrderDataModel::FromJson(load.text);
            // Assigned before the record is tested, so unreadable content clears an older record,
            // while a failed read returned earlier and kept it.
            if (OrderDataController* c = self.Get()) c->OrderData = record;
            Report(done, record ? std::string() : std::string(kFileName) + " does not hold an order wait");
        });
    });
}

void OrderDataController::SaveCurrentOrderDataModelAsync(Done done) {
    gf::SaveFileStore* store = Store();
    if (!store) return Report(done, "no save-file store");
    if (!OrderData) return Report(done, "no order wait to save");
    store->Save(kFileName, OrderData->ToJson(),
                [done](gf::SaveFileOperation& save) { Report(done, save.Error()); });
}

void OrderDataController::ClearCurrentOrderAsync(Done done) {
    // The record goes first, so memory is empty even when the deletion fails.
    OrderData.reset();
    gf::SaveFileStore* store = Store();
    if (!store) return Report(done, "no save-file store");
    store->Delete(kFileName, [done](gf::SaveFileOperation& del) { Report(done, del.Error()); });
}

}  // namespace glintfall
