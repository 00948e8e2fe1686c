// Which component holds each SceneSingleton role, kept per engine context so that every test (and
// every run) starts with no instances. Entries are weak: a holder that is destroyed reads as none.
// Entries are never cleared while the context lives; a new copy takes a role over once its holder
// is gone (or marked for destruction).
#pragma once

#include "engine/core/Context.h"

#include <typeindex>
#include <unordered_map>

namespace Halvio {

class SingletonRegistry : public eng::Subsystem {
  public:
    // The registry of ctx, added to it on first use.
    static SingletonRegistry& Of(eng::Context& ctx);

    // The component holding the role, or nullptr when none has claimed it or it was destroyed.
    eng::Component* Holder(std::type_index role) const;

    // Gives the role to candidate unless a copy that is not being destroyed holds it; true when
    // candidate holds it afterwards.
    bool Claim(std::type_index role, eng::Component& candidate);

  private:
    std::unordered_map<std::type_index, eng::Ref<eng::Component>> holders_;
};

} // namespace Halvio
