// The store as a service of the engine context, so game code reaches the run's store (the file
// store of the player, or a test's memory store) through Context::Current().
#pragma once

#include "engine/core/Context.h"
#include "engine/store/Store.h"

#include <memory>

namespace eng {

class StoreService : public Subsystem {
  public:
    explicit StoreService(std::unique_ptr<Store> store) : store_(std::move(store)) {}
    Store& Get() { return *store_; }
    // Writes held back by another process's lock go out at the end of a frame, not inside one.
    void EndOfFrame() override { store_->Pump(); }

    // The store of the current context.
    static Store& Current() { return Context::Current().Get<StoreService>().Get(); }

  private:
    std::unique_ptr<Store> store_;
};

} // namespace eng
