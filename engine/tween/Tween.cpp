/*
 * Looks up the tween manager in whichever context is current.
 */
#include "engine/tween/Tween.h"

namespace eng::tween {

TweenManager& Manager() {
    return Context::Current().Get<TweenManager>();
}

} // namespace eng::tween
