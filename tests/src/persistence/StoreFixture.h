// A fresh engine context with an empty in-memory store: what every persistence test starts from.
#pragma once

#include "engine/core/Context.h"
#include "engine/store/StoreService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace Halvio::test {

class StoreTest : public ::testing::Test {
  protected:
    eng::Context ctx;
    eng::Store& store = ctx.Add<eng::StoreService>(eng::OpenMemoryStore()).Get();

    static eng::StoreValue Int(std::int64_t v) { return eng::StoreValue(v); }
    static eng::StoreValue Text(std::string v) { return eng::StoreValue(std::move(v)); }
    static eng::StoreValue Float(float v) { return eng::StoreValue(v); }
    std::optional<eng::StoreValue> Stored(const std::string& key) const { return store.Find(key); }
};

} // namespace Halvio::test
