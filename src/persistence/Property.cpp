/*
 * Finds the store for the handles and provides their overflow-proof sums.
 */
#include "src/persistence/Property.h"

#include "engine/store/StoreService.h"

#include <limits>

namespace Halvio::PersistenceStorage::detail {

eng::Store& CurrentStore() {
    return eng::StoreService::Current();
}

int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so b alone tells the direction:
    // max + 1 gives max, min + (-1) gives min.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

} // namespace Halvio::PersistenceStorage::detail
