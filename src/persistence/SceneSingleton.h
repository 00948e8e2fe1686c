// Base of the manager components of which one copy lives in the running scenes (GMgr, UIMgr,
// AudioManager, DialogMgr, ...). The first copy to be created claims the role in its creation
// step (Awake) and everybody else reaches it as T::Instance(). A later copy, created while the
// holder lives, destroys its whole scene object at the end of the frame and leaves Instance alone.
//
//   class GMgr : public SceneSingleton<GMgr> {
//   protected:
//       void Awake() override { SceneSingleton::Awake(); /* own steps, run for every copy */ }
//   };
//   GMgr* manager = GMgr::Instance();
//
// Instances are kept per engine context (SingletonRegistry), so a fresh context has none.
#pragma once

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "src/persistence/SingletonRegistry.h"

#include <typeindex>

namespace Halvio {

template <class T> class SceneSingleton : public eng::Component {
  public:
    // The copy holding the role in the current context; nullptr before the first copy was created
    // and after the holder was destroyed (until a new copy claims the role).
    static T* Instance() {
        eng::Context* ctx = eng::Context::CurrentOrNull();
        if (!ctx) return nullptr;
        const SingletonRegistry* registry = ctx->Find<SingletonRegistry>();
        if (!registry) return nullptr;
        return static_cast<T*>(registry->Holder(std::type_index(typeid(T))));
    }

  protected:
    SceneSingleton() = default;

    // Overrides call this first, then run their own steps (for duplicates too: they are destroyed
    // only at the end of the frame).
    void Awake() override {
        if (!SingletonRegistry::Of(Ctx()).Claim(std::type_index(typeid(T)), *this))
            GetObject().GetWorld().Destroy(GetObject());
    }
};

} // namespace Halvio
