/*
 * Finds or adds the context's registry and hands out roles by type; a claim succeeds on a free
 * role, on one the candidate already holds, or when the holder is being destroyed.
 */
#include "src/persistence/SingletonRegistry.h"

namespace Halvio {

SingletonRegistry& SingletonRegistry::Of(eng::Context& ctx) {
    if (SingletonRegistry* registry = ctx.Find<SingletonRegistry>()) return *registry;
    return ctx.Add<SingletonRegistry>();
}

eng::Component* SingletonRegistry::Holder(std::type_index role) const {
    auto it = holders_.find(role);
    return it == holders_.end() ? nullptr : it->second.Get();
}

bool SingletonRegistry::Claim(std::type_index role, eng::Component& candidate) {
    // Creates an empty entry on a role's first claim.
    eng::Ref<eng::Component>& holder = holders_[role];
    if (eng::Component* current = holder.Get(); current && current != &candidate && !current->IsDestroyed())
        return false;
    holder = eng::Ref<eng::Component>(&candidate);
    return true;
}

} // namespace Halvio
