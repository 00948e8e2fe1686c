// Events the game's managers raise and its components listen to (GMgr::OnGameLoaded,
// GMgr::OnGameStateChanged, DialogMgr::OnDialogOpened). A listener belongs to a component: adding
// again for the same component and key replaces the earlier listener (so nothing is subscribed
// twice), and a destroyed component's listener is dropped without being called.
//
// Each event lives with the engine context (ContextEvent), so every run and every test starts
// with no listeners.
#pragma once

#include "engine/core/Context.h"
#include "engine/core/Object.h"

#include <functional>
#include <utility>
#include <vector>

namespace Halvio {

template <class... Args> class GameEvent {
  public:
    using Fn = std::function<void(Args...)>;

    void Add(eng::Component& owner, Fn fn, int key = 0) {
        Remove(owner, key);
        listeners_.push_back(Listener{eng::Ref<eng::Component>(&owner), &owner, key, std::move(fn)});
    }
    void Remove(const eng::Component& owner, int key = 0) {
        std::erase_if(listeners_,
                      [&](const Listener& l) { return l.ownerAddress == &owner && l.key == key; });
    }
    // Calls every live listener in the order they were added. Listeners may add or remove
    // listeners; those added during a raise are first called by the next one.
    void Raise(Args... args) {
        std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
        std::vector<Listener> now = listeners_;
        for (const Listener& l : now)
            if (l.owner && Contains(l)) l.fn(args...);
    }
    int ListenerCount() const {
        int n = 0;
        for (const Listener& l : listeners_)
            n += l.owner ? 1 : 0;
        return n;
    }

  private:
    struct Listener {
        eng::Ref<eng::Component> owner;
        const eng::Component* ownerAddress;
        int key;
        Fn fn;
    };
    bool Contains(const Listener& l) const {
        for (const Listener& x : listeners_)
            if (x.ownerAddress == l.ownerAddress && x.key == l.key) return true;
        return false;
    }
    std::vector<Listener> listeners_;
};

namespace detail {
template <class Tag, class... Args> struct EventSlot : eng::Subsystem { GameEvent<Args...> event; };
} // namespace detail

// The event named by Tag in ctx, made on first use.
template <class Tag, class... Args> GameEvent<Args...>& ContextEvent(eng::Context& ctx) {
    using Slot = detail::EventSlot<Tag, Args...>;
    if (Slot* s = ctx.Find<Slot>()) return s->event;
    return ctx.Add<Slot>().event;
}

} // namespace Halvio
