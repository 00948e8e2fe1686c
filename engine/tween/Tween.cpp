#include "engine/tween/Tween.h"

namespace eng::tween {

TweenManager& Manager() {
    return Context::Current().Get<TweenManager>();
}

TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds) {
    return Manager().To(std::move(getter), std::move(setter), end, seconds);
}
TweenHandle To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float seconds) {
    return Manager().To(std::move(getter), std::move(setter), end, seconds);
}
TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float seconds) {
    return Manager().To(std::move(getter), std::move(setter), end, seconds);
}
TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float seconds) {
    return Manager().To(std::move(getter), std::move(setter), end, seconds);
}
TweenHandle To(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat end, float seconds) {
    return Manager().To(std::move(getter), std::move(setter), end, seconds);
}

TweenHandle Move(Transform& t, Vec3 end, float seconds) {
    return Manager().Move(t, end, seconds);
}
TweenHandle MoveX(Transform& t, float end, float seconds) {
    return Manager().MoveX(t, end, seconds);
}
TweenHandle MoveY(Transform& t, float end, float seconds) {
    return Manager().MoveY(t, end, seconds);
}
TweenHandle MoveZ(Transform& t, float end, float seconds) {
    return Manager().MoveZ(t, end, seconds);
}
TweenHandle LocalMove(Transform& t, Vec3 end, float seconds) {
    return Manager().LocalMove(t, end, seconds);
}
TweenHandle LocalMoveX(Transform& t, float end, float seconds) {
    return Manager().LocalMoveX(t, end, seconds);
}
TweenHandle LocalMoveY(Transform& t, float end, float seconds) {
    return Manager().LocalMoveY(t, end, seconds);
}
TweenHandle LocalMoveZ(Transform& t, float end, float seconds) {
    return Manager().LocalMoveZ(t, end, seconds);
}
TweenHandle Rotate(Transform& t, Quat end, float seconds) {
    return Manager().Rotate(t, end, seconds);
}
TweenHandle LocalRotate(Transform& t, Quat end, float seconds) {
    return Manager().LocalRotate(t, end, seconds);
}
TweenHandle LocalRotate(Transform& t, Vec3 endEulerDeg, float seconds, RotateMode mode) {
    return Manager().LocalRotate(t, endEulerDeg, seconds, mode);
}
TweenHandle Scale(Transform& t, float endUniform, float seconds) {
    return Manager().Scale(t, endUniform, seconds);
}
TweenHandle Scale(Transform& t, Vec3 end, float seconds) {
    return Manager().Scale(t, end, seconds);
}
TweenHandle ScaleX(Transform& t, float end, float seconds) {
    return Manager().ScaleX(t, end, seconds);
}
TweenHandle ScaleY(Transform& t, float end, float seconds) {
    return Manager().ScaleY(t, end, seconds);
}
TweenHandle ScaleZ(Transform& t, float end, float seconds) {
    return Manager().ScaleZ(t, end, seconds);
}

TweenHandle Tint(const MaterialPtr& material, Color end, float seconds, std::string_view property) {
    return Manager().Tint(material, end, seconds, property);
}
TweenHandle Fade(const MaterialPtr& material, float endAlpha, float seconds, std::string_view property) {
    return Manager().Fade(material, endAlpha, seconds, property);
}

TweenHandle ShakePosition(Transform& t, float seconds, Vec3 strength, int vibrato, float randomness,
                          bool snapping, bool fadeOut) {
    return Manager().ShakePosition(t, seconds, strength, vibrato, randomness, snapping, fadeOut);
}
TweenHandle ShakePosition(Transform& t, float seconds, float strength, int vibrato, float randomness,
                          bool snapping, bool fadeOut) {
    return Manager().ShakePosition(t, seconds, strength, vibrato, randomness, snapping, fadeOut);
}
TweenHandle ShakeRotation(Transform& t, float seconds, Vec3 strengthDeg, int vibrato, float randomness,
                          bool fadeOut) {
    return Manager().ShakeRotation(t, seconds, strengthDeg, vibrato, randomness, fadeOut);
}
TweenHandle ShakeRotation(Transform& t, float seconds, float strengthDeg, int vibrato, float randomness,
                          bool fadeOut) {
    return Manager().ShakeRotation(t, seconds, strengthDeg, vibrato, randomness, fadeOut);
}

TweenHandle MoveBody(const void* body, std::function<Vec3()> position, std::function<void(Vec3)> moveTo,
                     Vec3 end, float seconds) {
    return Manager().MoveBody(body, std::move(position), std::move(moveTo), end, seconds);
}

SequenceHandle Sequence() {
    return Manager().Sequence();
}
TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    return Manager().DelayedCall(delay, std::move(callback), ignoreTimeScale);
}

int Kill(const void* target, bool complete) {
    return Manager().Kill(target, complete);
}
int Kill(const MaterialPtr& material, bool complete) {
    return Manager().Kill(material, complete);
}
int Complete(const void* target, bool withCallbacks) {
    return Manager().Complete(target, withCallbacks);
}
int KillAll(bool complete) {
    return Manager().KillAll(complete);
}
bool IsTweening(const void* target) {
    return Manager().IsTweening(target);
}

} // namespace eng::tween
