// Sections: [Helpers] [Life] [Making] [Control by target] [Frame] [Playing] [Timelines]
//           [Dying] [Handle operations]
#include "engine/tween/TweenManager.h"

#include "engine/tween/SequenceSlot.h"
#include "engine/tween/SlotPool.h"
#include "engine/tween/TweenSlot.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <type_traits>

namespace eng {

using namespace tween::detail;

// [SECTION] Helpers
namespace {

// Frame clocks are sums of float steps; a callback placed at 0.2 s belongs to the frame whose clock
// reads 0.2 give or take that rounding.
constexpr double kTimeEps = 1e-5;
constexpr int kDefaultTweens = 64;
// The pool grows in chunks of 64, so asking for 16 still makes 64 timeline slots.
constexpr int kDefaultSequences = 16;
constexpr size_t kEntriesPerSequence = 8;

// Skips 0 on wrap-around, because a TweenId with generation 0 names nothing.
void Bump(uint32_t& generation) {
    if (++generation == 0) generation = 1;
}

// Which loop a position falls in and how far into it. A position on a loop boundary counts as the
// end of the loop before it, so completing lands on an end rather than on the next start.
void LoopPoint(const Playback& p, double pos, int& loop, double& local) {
    // With no length there is nothing to divide by. The last loop is reported because its parity
    // matters: a zero-length yoyo of 2 loops gives loop 1, which RenderTween() mirrors to the
    // start value.
    if (p.duration <= 0.0f) {
        loop = p.Endless() ? 0 : std::max(0, p.loops - 1);
        local = 0.0;
        return;
    }
    const double d = p.duration;
    if (pos <= 0.0) {
        loop = 0;
        local = 0.0;
        return;
    }
    if (p.loops == 1) {
        loop = 0;
        local = std::min(pos, d);
        return;
    }
    // Truncation is floor here (pos > 0) and much cheaper than std::ceil without SSE4.1.
    const double q = std::min(pos / d, static_cast<double>(INT_MAX - 1));
    // The cap above keeps this cast within int, as an endless tween's position has no upper bound.
    int k = static_cast<int>(q);
    // Applies the boundary rule. With d = 0.5, position 1.0 gives q = 2, so k drops to 1 and local
    // becomes 0.5, the end of the second loop. Position 1.25 keeps k = 2 with local 0.25.
    if (k > 0 && static_cast<double>(k) == q) --k;
    if (!p.Endless() && k >= p.loops) {
        loop = p.loops - 1;
        local = d;
        return;
    }
    loop = k;
    local = std::min(pos - k * d, d);
}

// Counts finished loops, so unlike LoopPoint() a boundary belongs to the loop just ended: with a
// duration of 0.5, position 1.0 gives 2. The check against Total() comes first so that a
// zero-length tween reports all its loops as done.
int LoopsDone(const Playback& p, double pos) {
    if (!p.Endless() && pos >= p.Total()) return p.loops;
    if (p.duration <= 0.0f || pos <= 0.0) return 0;
    return static_cast<int>(std::min(pos / p.duration, static_cast<double>(INT_MAX)));
}

// With a duration of 2, position 5 is in loop 2 and gives 6. Position 4 is the end of loop 1 and
// gives 4, so a playhead already on an edge stays there.
double EndOfCurrentLoop(const Playback& p) {
    if (p.duration <= 0.0f) return 0.0;
    int loop = 0;
    double local = 0.0;
    LoopPoint(p, p.position, loop, local);
    return (loop + 1.0) * p.duration;
}

// Where Complete() goes: the end of the last loop, or of the current one when endless.
double CompletionPoint(const Playback& p) {
    return p.Endless() ? EndOfCurrentLoop(p) : p.Total();
}

bool EntryBefore(const SequenceEntry& a, const SequenceEntry& b) {
    return a.at < b.at || (a.at == b.at && a.order < b.order);
}

} // namespace

// [SECTION] Life
TweenManager::TweenManager() : TweenManager(Context::Current()) {}

// The life token is shared with each handle made here; it is how handles learn that the manager is
// gone.
TweenManager::TweenManager(Context& ctx)
    : ctx_(&ctx), life_(std::make_shared<LifeToken>()), tweens_(std::make_unique<SlotPool<TweenSlot>>()),
      sequences_(std::make_unique<SlotPool<SequenceSlot>>()) {
    SetCapacity(kDefaultTweens, kDefaultSequences);
}

// Only flips the token, after which Owner() returns nullptr for every handle. No tween is killed
// through Die(), so no OnKill runs.
TweenManager::~TweenManager() {
    life_->alive = false;
}

// Only ever grows: a count below the present size changes nothing, and a larger one is rounded up
// to whole chunks, so 100 makes 128 slots. The entry lists and the root list are reserved as well,
// to spare allocations while playing.
void TweenManager::SetCapacity(int tweens, int sequences) {
    tweens_->Reserve(static_cast<uint32_t>(std::max(0, tweens)));
    sequences_->Reserve(static_cast<uint32_t>(std::max(0, sequences)));
    for (uint32_t i = 0; i < sequences_->Size(); ++i)
        (*sequences_)[i].entries.reserve(kEntriesPerSequence);
    roots_.reserve(static_cast<size_t>(tweens_->Size()) + sequences_->Size());
}

// Slots made so far, which can be more than SetCapacity() was asked for.
int TweenManager::TweenCapacity() const {
    return static_cast<int>(tweens_->Size());
}
int TweenManager::SequenceCapacity() const {
    return static_cast<int>(sequences_->Size());
}

// Scans every slot. Nested, paused and completed but not yet killed tweens count too, as all of
// them are alive.
int TweenManager::ActiveTweens() const {
    int n = 0;
    for (uint32_t i = 0; i < tweens_->Size(); ++i)
        n += (*tweens_)[i].Alive() ? 1 : 0;
    return n;
}

int TweenManager::ActiveSequences() const {
    int n = 0;
    for (uint32_t i = 0; i < sequences_->Size(); ++i)
        n += (*sequences_)[i].Alive() ? 1 : 0;
    return n;
}

void TweenManager::Warn(std::string_view what) const {
    ctx_->GetLog().Warning(std::string("tween: ").append(what));
}

// [SECTION] Making
void TweenManager::InitPlayback(Playback& p, float seconds, TweenId id) {
    // A reused slot still holds its last tween's settings, so each one is set again here. The
    // generation is left alone: Die() and Release() have already moved it past the old handles.
    p.state = State::Running;
    // Code further up the stack may hold the version of this slot's earlier life; the bump makes
    // its comparison fail.
    ++p.version;
    // Serials only rise, which lets Kill(target) and Complete(target) tell the tweens their
    // callbacks make from those there before.
    p.serial = ++serial_;
    p.parent = kNoParent;
    p.loopType = settings_.defaultLoopType;
    p.update = TweenUpdate::Scaled;
    p.paused = false;
    p.started = false;
    p.rendered = false;
    p.nested = false;
    p.advanced = false;
    p.autoKill = settings_.defaultAutoKill;
    p.linkedObject = false;
    p.linkedComponent = false;
    p.loops = 1;
    p.delay = 0.0f;
    // A duration that is not finite or is negative becomes 0, which later code treats as an
    // instant tween.
    p.duration = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    p.delayLeft = 0.0;
    p.position = 0.0;
    p.target = nullptr;
    // Each tween begins as a root, driven by Advance(). Joining a timeline sets `nested`, and
    // Compact() then drops it from this list.
    roots_.push_back(id);
}

uint32_t TweenManager::NewTween(uint8_t channel, uint8_t kind, float seconds) {
    const uint32_t i = tweens_->Acquire();
    TweenSlot& s = (*tweens_)[i];
    InitPlayback(s, seconds, TweenId{i, s.generation, false});
    s.channel = static_cast<Channel>(channel);
    s.kind = static_cast<ValueKind>(kind);
    // -1 means the whole value; the single-axis makers overwrite it.
    s.axis = -1;
    s.ease = settings_.defaultEase;
    s.relative = false;
    s.from = false;
    s.snapping = false;
    for (int c = 0; c < 4; ++c)
        s.given[c] = s.start[c] = s.end[c] = 0.0f;
    return i;
}

// Reads the slot's present generation, so it must be called while the tween just made still
// occupies the slot.
TweenHandle TweenManager::TweenAt(uint32_t index) {
    return TweenHandle(this, life_, TweenId{index, (*tweens_)[index].generation, false});
}

namespace {
// Maps a C++ type to the tag stored in the slot. A new value type needs a line here and an
// instantiation of To() below.
template <class T> constexpr ValueKind KindOf() {
    if constexpr (std::is_same_v<T, float>) return ValueKind::Float;
    if constexpr (std::is_same_v<T, Vec2>) return ValueKind::Vec2;
    if constexpr (std::is_same_v<T, Vec3>) return ValueKind::Vec3;
    if constexpr (std::is_same_v<T, Color>) return ValueKind::Color;
    if constexpr (std::is_same_v<T, Quat>) return ValueKind::Quat;
}
} // namespace

template <TweenValue T>
TweenHandle TweenManager::To(std::type_identity_t<std::function<T()>> getter,
                             std::type_identity_t<std::function<void(T)>> setter, T end, float seconds) {
    // Calling an empty std::function throws, so the request is refused before a slot is taken. The
    // empty handle returned lets the caller's chain run on without effect.
    if (!getter || !setter) {
        Warn("To() needs both a getter and a setter");
        return {};
    }
    const uint32_t i = NewTween(uint8_t(Channel::Accessor), uint8_t(KindOf<T>()), seconds);
    TweenSlot& s = (*tweens_)[i];
    s.access.emplace<Access<T>>(Access<T>{std::move(getter), std::move(setter)});
    Pack(end, s.given);
    return TweenAt(i);
}

// Every kind a getter/setter tween can animate; the slot stores them all as four floats.
template TweenHandle TweenManager::To<float>(std::function<float()>, std::function<void(float)>, float,
                                             float);
template TweenHandle TweenManager::To<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template TweenHandle TweenManager::To<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template TweenHandle TweenManager::To<Color>(std::function<Color()>, std::function<void(Color)>, Color,
                                             float);
template TweenHandle TweenManager::To<Quat>(std::function<Quat()>, std::function<void(Quat)>, Quat, float);

TweenHandle TweenManager::TransformTween(Transform& t, uint8_t channel, int axis, const float* end,
                                         float seconds) {
    const uint32_t i = NewTween(channel, uint8_t(ValueKind::Vec3), seconds);
    TweenSlot& s = (*tweens_)[i];
    s.object = Ref<Object>(&t.GetObject());
    // The transform's address is the key for Kill(&transform) and the other calls by target.
    s.target = &t;
    s.axis = static_cast<int8_t>(axis);
    // How many floats `end` must hold: one for a single axis, four for a rotation, three
    // otherwise.
    const int n =
        axis >= 0
            ? 1
            : (channel == uint8_t(Channel::Rotation) || channel == uint8_t(Channel::LocalRotation) ? 4 : 3);
    // A single-axis end goes into given[0] whichever axis it is for, so MoveZ() to 5 stores 5 in
    // given[0] with axis 2.
    for (int c = 0; c < n; ++c)
        s.given[c] = end[c];
    return TweenAt(i);
}

// This and the following shortcuts differ only in the channel, the axis (-1 for the whole value, 0
// to 2 for x, y and z) and the number of floats they pass.
TweenHandle TweenManager::Move(Transform& t, Vec3 end, float seconds) {
    const float v[3] = {end.x, end.y, end.z};
    return TransformTween(t, uint8_t(Channel::Position), -1, v, seconds);
}
TweenHandle TweenManager::MoveX(Transform& t, float end, float seconds) {
    return TransformTween(t, uint8_t(Channel::Position), 0, &end, seconds);
}
TweenHandle TweenManager::MoveY(Transform& t, float end, float seconds) {
    return TransformTween(t, uint8_t(Channel::Position), 1, &end, seconds);
}
TweenHandle TweenManager::MoveZ(Transform& t, float end, float seconds) {
    return TransformTween(t, uint8_t(Channel::Position), 2, &end, seconds);
}
TweenHandle TweenManager::LocalMove(Transform& t, Vec3 end, float seconds) {
    const float v[3] = {end.x, end.y, end.z};
    return TransformTween(t, uint8_t(Channel::LocalPosition), -1, v, seconds);
}
TweenHandle TweenManager::LocalMoveX(Transform& t, float end, float seconds) {
    return TransformTween(t, uint8_t(Channel::LocalPosition), 0, &end, seconds);
}
TweenHandle TweenManager::LocalMoveY(Transform& t, float end, float seconds) {
    return TransformTween(t, uint8_t(Channel::LocalPosition), 1, &end, seconds);
}
TweenHandle TweenManager::LocalMoveZ(Transform& t, float end, float seconds) {
    return TransformTween(t, uint8_t(Channel::LocalPosition), 2, &end, seconds);
}
TweenHandle TweenManager::Rotate(Transform& t, Quat end, float seconds) {
    const float v[4] = {end.x, end.y, end.z, end.w};
    return TransformTween(t, uint8_t(Channel::Rotation), -1, v, seconds);
}
TweenHandle TweenManager::LocalRotate(Transform& t, Quat end, float seconds) {
    const float v[4] = {end.x, end.y, end.z, end.w};
    return TransformTween(t, uint8_t(Channel::LocalRotation), -1, v, seconds);
}
TweenHandle TweenManager::LocalRotate(Transform& t, Vec3 endEulerDeg, float seconds, RotateMode mode) {
    // Fast folds the angles into one quaternion, where a full turn looks the same as none. The
    // other path keeps three plain angles, so 720 degrees stays distinct from 0.
    if (mode == RotateMode::Fast) return LocalRotate(t, Quat::Euler(endEulerDeg), seconds);
    const float v[3] = {endEulerDeg.x, endEulerDeg.y, endEulerDeg.z};
    return TransformTween(t, uint8_t(Channel::LocalEuler), -1, v, seconds);
}
TweenHandle TweenManager::Scale(Transform& t, float endUniform, float seconds) {
    return Scale(t, Vec3{endUniform, endUniform, endUniform}, seconds);
}
TweenHandle TweenManager::Scale(Transform& t, Vec3 end, float seconds) {
    const float v[3] = {end.x, end.y, end.z};
    return TransformTween(t, uint8_t(Channel::LocalScale), -1, v, seconds);
}
TweenHandle TweenManager::ScaleX(Transform& t, float end, float seconds) {
    return TransformTween(t, uint8_t(Channel::LocalScale), 0, &end, seconds);
}
TweenHandle TweenManager::ScaleY(Transform& t, float end, float seconds) {
    return TransformTween(t, uint8_t(Channel::LocalScale), 1, &end, seconds);
}
TweenHandle TweenManager::ScaleZ(Transform& t, float end, float seconds) {
    return TransformTween(t, uint8_t(Channel::LocalScale), 2, &end, seconds);
}

TweenHandle TweenManager::Tint(const MaterialPtr& material, Color end, float seconds,
                               std::string_view property) {
    if (!material) {
        // Warns and returns an empty handle before taking a slot, so a chain on the result does
        // nothing.
        Warn("Tint() of a null material");
        return {};
    }
    const uint32_t i = NewTween(uint8_t(Channel::MaterialColor), uint8_t(ValueKind::Color), seconds);
    TweenSlot& s = (*tweens_)[i];
    s.material = material;
    s.property.assign(property);
    // Keyed by the material itself, so Kill() by that pointer stops tints and fades alike.
    s.target = material.get();
    s.given[0] = end.r;
    s.given[1] = end.g;
    s.given[2] = end.b;
    s.given[3] = end.a;
    return TweenAt(i);
}

TweenHandle TweenManager::Fade(const MaterialPtr& material, float endAlpha, float seconds,
                               std::string_view property) {
    if (!material) {
        Warn("Fade() of a null material");
        return {};
    }
    const uint32_t i = NewTween(uint8_t(Channel::MaterialColor), uint8_t(ValueKind::Float), seconds);
    TweenSlot& s = (*tweens_)[i];
    s.material = material;
    s.property.assign(property);
    s.target = material.get();
    // Uses the color channel with a single float: index 3 is alpha in the r, g, b, a order that
    // Tint() stores. As with any single axis, the end goes into given[0].
    s.axis = 3;
    s.given[0] = endAlpha;
    return TweenAt(i);
}

TweenHandle TweenManager::ShakePosition(Transform& t, float seconds, Vec3 strength, int vibrato,
                                        float randomness, bool snapping, bool fadeOut) {
    // A shake has no end value of its own; the zeros only fill the slot, and the motion is
    // described by the shake fields set below.
    const float none[3] = {0, 0, 0};
    TweenHandle h = TransformTween(t, uint8_t(Channel::ShakePosition), -1, none, seconds);
    TweenSlot& s = (*tweens_)[h.Id().index];
    s.shakeStrength = strength;
    // At least one vibration, and an angle kept within 0 to 180, whatever the caller passes.
    s.shakeVibrato = std::max(1, vibrato);
    s.shakeRandomness = Clamp(randomness, 0.0f, 180.0f);
    s.shakeFadeOut = fadeOut;
    s.snapping = snapping;
    return h;
}

TweenHandle TweenManager::ShakePosition(Transform& t, float seconds, float strength, int vibrato,
                                        float randomness, bool snapping, bool fadeOut) {
    return ShakePosition(t, seconds, Vec3{strength, strength, strength}, vibrato, randomness, snapping,
                         fadeOut);
}

TweenHandle TweenManager::ShakeRotation(Transform& t, float seconds, Vec3 strengthDeg, int vibrato,
                                        float randomness, bool fadeOut) {
    const float none[4] = {0, 0, 0, 1};
    TweenHandle h = TransformTween(t, uint8_t(Channel::ShakeRotation), -1, none, seconds);
    // TransformTween() always yields a live tween, so the index can be used without resolving the
    // handle.
    TweenSlot& s = (*tweens_)[h.Id().index];
    s.shakeStrength = strengthDeg;
    s.shakeVibrato = std::max(1, vibrato);
    s.shakeRandomness = Clamp(randomness, 0.0f, 180.0f);
    s.shakeFadeOut = fadeOut;
    return h;
}

TweenHandle TweenManager::ShakeRotation(Transform& t, float seconds, float strengthDeg, int vibrato,
                                        float randomness, bool fadeOut) {
    return ShakeRotation(t, seconds, Vec3{strengthDeg, strengthDeg, strengthDeg}, vibrato, randomness,
                         fadeOut);
}

TweenHandle TweenManager::MoveBody(const void* body, std::function<Vec3()> position,
                                   std::function<void(Vec3)> moveTo, Vec3 end, float seconds) {
    // If either function is empty, To() returns an empty handle and the calls below do nothing.
    TweenHandle h = To(std::move(position), std::move(moveTo), end, seconds);
    // `body` is only a key for calls by target and is not dereferenced. SetUpdate() registers the
    // tween as a physics root, without which PhysicsStep() might skip the pass.
    h.SetTarget(body).SetUpdate(TweenUpdate::Physics);
    return h;
}

SequenceHandle TweenManager::Sequence() {
    const uint32_t i = sequences_->Acquire();
    SequenceSlot& q = (*sequences_)[i];
    // The length is not known yet: duration stays 0 until StartSequence() has laid out the
    // entries.
    InitPlayback(q, 0.0f, TweenId{i, q.generation, true});
    // clear() keeps the vector's capacity, so a reused slot can take entries without allocating.
    q.entries.clear();
    q.appendEnd = 0.0;
    q.lastStart = 0.0;
    q.nextOrder = 0;
    return SequenceHandle(this, life_, TweenId{i, q.generation, true});
}

// The delay is the duration of a tween that animates nothing, and the callback is its OnComplete.
// Complete() therefore makes the call early, Kill() drops it, and setting OnComplete on the
// returned handle replaces it.
TweenHandle TweenManager::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    const uint32_t i = NewTween(uint8_t(Channel::None), uint8_t(ValueKind::Float), delay);
    TweenSlot& s = (*tweens_)[i];
    s.onComplete = std::move(callback);
    s.update = ignoreTimeScale ? TweenUpdate::Unscaled : TweenUpdate::Scaled;
    return TweenAt(i);
}

// [SECTION] Control by target
int TweenManager::Kill(const void* target, bool complete) {
    // Null is what a tween without a target holds, so matching it would hit unrelated tweens.
    if (!target) return 0;
    int n = 0;
    // Callbacks run by the kills may make new tweens, even for this target and in freed slots
    // ahead of the loop: those are left alone, or a respawning OnComplete would never let go.
    const uint64_t before = serial_;
    for (uint32_t i = 0; i < tweens_->Size(); ++i) {
        TweenSlot& s = (*tweens_)[i];
        // Nested tweens are included, since killing is the one control that acts on them directly.
        if (!s.Alive() || s.target != target || s.serial > before) continue;
        KillNode(TweenId{i, s.generation, false}, complete);
        ++n;
    }
    for (uint32_t i = 0; i < sequences_->Size(); ++i) {
        SequenceSlot& q = (*sequences_)[i];
        if (!q.Alive() || q.target != target || q.serial > before) continue;
        KillNode(TweenId{i, q.generation, true}, complete);
        ++n;
    }
    return n;
}

int TweenManager::Complete(const void* target, bool withCallbacks) {
    if (!target) return 0;
    int n = 0;
    const uint64_t before = serial_;
    for (uint32_t i = 0; i < tweens_->Size(); ++i) {
        TweenSlot& s = (*tweens_)[i];
        // Nested ones are passed over quietly; CompleteNode() would refuse each of them with a
        // warning.
        if (s.state != State::Running || s.nested || s.target != target || s.serial > before) continue;
        CompleteNode(TweenId{i, s.generation, false}, withCallbacks);
        ++n;
    }
    for (uint32_t i = 0; i < sequences_->Size(); ++i) {
        SequenceSlot& q = (*sequences_)[i];
        if (q.state != State::Running || q.nested || q.target != target || q.serial > before) continue;
        CompleteNode(TweenId{i, q.generation, true}, withCallbacks);
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    // The count is fixed up front, so tweens made by the callbacks of these kills survive.
    const size_t count = roots_.size();
    for (size_t r = 0; r < count; ++r) {
        // Copied, not referenced: a callback that makes a tween may reallocate the list.
        const TweenId id = roots_[r];
        // Nested pieces are not killed one by one; Die() takes them along with their timeline.
        if (!Resolve(id) || Node(id).nested) continue;
        KillNode(id, complete);
        ++n;
    }
    return n;
}

// Paused tweens and those still in their delay count, as their state is Running. Completed ones
// kept alive do not.
bool TweenManager::IsTweening(const void* target) const {
    if (!target) return false;
    for (uint32_t i = 0; i < tweens_->Size(); ++i) {
        const TweenSlot& s = (*tweens_)[i];
        if (s.state == State::Running && s.target == target) return true;
    }
    for (uint32_t i = 0; i < sequences_->Size(); ++i) {
        const SequenceSlot& q = (*sequences_)[i];
        if (q.state == State::Running && q.target == target) return true;
    }
    return false;
}

// [SECTION] Frame
void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    Advance(deltaTime, unscaledDeltaTime, false);
}

void TweenManager::PhysicsStep(float stepSeconds) {
    // The count may be too high but must not be too low: an extra pass finds nothing to do, a
    // missed one would leave bodies standing. The step length serves as both clocks.
    if (physicsRoots_ > 0) Advance(stepSeconds, stepSeconds, true);
}

void TweenManager::Advance(float scaled, float unscaled, bool physicsPass) {
    // Drops what died or joined a timeline since the last pass. Only done at depth 0, because a
    // callback may call back into Advance() while an outer loop is still walking the list by
    // index.
    if (depth_ == 0 && needsCompact_) Compact();
    ++depth_;
    // Tweens made by callbacks during this pass wait for the next one.
    const size_t count = roots_.size();
    for (size_t r = 0; r < count; ++r) {
        // Copied because a callback may append to the list and move its storage.
        const TweenId id = roots_[r];
        Playback& p = Node(id);
        // The id can be stale in three ways: the slot has a new generation, the tween has joined a
        // timeline that now drives it, or it is dead.
        if (p.generation != id.generation || p.nested || !p.Alive()) continue;
        if ((p.update == TweenUpdate::Physics) != physicsPass) continue;
        // Checked before the pause so that a paused tween still dies with its object.
        if (Gone(id)) {
            Die(id);
            continue;
        }
        if (p.state != State::Running || p.paused) continue;
        AdvanceRoot(id, p.update == TweenUpdate::Unscaled ? unscaled : scaled);
    }
    --depth_;
    // Slots are freed here and not at the moment of death, so references held by the calls above
    // stay on the same tween for the whole pass.
    if (depth_ == 0 && needsCompact_) Compact();
}

// [SECTION] Playing
Playback& TweenManager::Node(TweenId id) {
    // Does no checking. The slot may have died or been reused, so callers compare generations or
    // go through Resolve().
    if (id.sequence) return (*sequences_)[id.index];
    return (*tweens_)[id.index];
}

bool TweenManager::Gone(TweenId id) {
    if (id.sequence) return !(*sequences_)[id.index].LinksAlive();
    // A timeline is judged by its links alone, a tween by its own test of the target.
    return !(*tweens_)[id.index].TargetAlive();
}

void TweenManager::AdvanceRoot(TweenId id, float dt) {
    Playback& p = Node(id);
    // Set even while the delay runs, so a tween that has had one update can no longer join a
    // timeline.
    p.advanced = true;
    // Every call below may run user code that kills, finishes or restarts this tween. Each of
    // those changes the version, and a mismatch means this update must stop.
    const uint32_t v = p.version;
    double step = dt;
    if (p.delayLeft > 0.0) {
        p.delayLeft -= step;
        if (p.delayLeft > 0.0) return;
        // Time left over from the delay goes into the first loop: with 0.05 s to wait and a step
        // of 0.08 s, the tween starts 0.03 s in.
        step = -p.delayLeft;
        p.delayLeft = 0.0;
    }
    if (!p.started) {
        Start(id);
        if (p.version != v) return;
    }
    // Read after Start(), which is what gives a timeline its duration and may turn an endless
    // tween of no length into a single loop.
    const double total = p.Total();
    // Steps are floats: ten physics steps of 0.02 s fall a hair short of 0.2 s.
    double to = p.position + step;
    if (to >= total - kTimeEps) to = total;
    Goto(id, to, true);
    if (p.version != v || p.state != State::Running) return;
    if (!p.Endless() && p.position >= total) Finish(id);
}

void TweenManager::Start(TweenId id) {
    if (id.sequence) {
        StartSequence(id.index);
        return;
    }
    TweenSlot& s = (*tweens_)[id.index];
    // Dying bumps the version, which is how callers notice that the start failed.
    if (!s.TargetAlive()) {
        Die(id);
        return;
    }
    // An endless loop of nothing would never let its frame end.
    if (s.duration <= 0.0f && s.loops < 0) s.loops = 1;
    s.Start(ctx_->GetRandom());
}

// `to` is in seconds across all loops, delay excluded.
void TweenManager::Goto(TweenId id, double to, bool callbacks) {
    if (id.sequence)
        GotoSequence(id, to, callbacks);
    else
        GotoTween(id, to, callbacks);
}

void TweenManager::GotoTween(TweenId id, double to, bool callbacks) {
    TweenSlot& s = (*tweens_)[id.index];
    const uint32_t v = s.version;
    // A tween inside a timeline gets here unstarted when the playhead first reaches it, so its
    // start value is read at that moment.
    if (!s.started) {
        Start(id);
        if (s.version != v) return;
    }
    to = std::clamp(to, 0.0, s.Total());
    // No movement means no write and no OnUpdate. The first draw is let through even at position
    // 0, where `to` equals the initial position.
    if (s.rendered && to == s.position) return;
    const bool countLoops = callbacks && s.onStepComplete;
    // Taken before the position changes. Something never drawn has finished no loops, so an
    // instant tween still reports its step.
    const int loopsBefore = countLoops && s.rendered ? LoopsDone(s, s.position) : 0;
    // Stored before rendering, as RenderTween() works from the slot's position.
    s.position = to;
    s.rendered = true;
    RenderTween(id);
    if (s.version != v || !callbacks) return;
    // One call however many loops ended: with a duration of 0.5, going from 0.4 to 1.3 raises the
    // count from 0 to 2 and runs it once. Moving backwards lowers the count and runs nothing. The
    // callback is tested again because the setter may have cleared it.
    if (countLoops && s.onStepComplete && LoopsDone(s, to) > loopsBefore) {
        s.onStepComplete();
        if (s.version != v) return;
    }
    if (s.onUpdate) s.onUpdate();
}

void TweenManager::RenderTween(TweenId id) {
    TweenSlot& s = (*tweens_)[id.index];
    // The one gate before every write: a destroyed target is never touched.
    if (!s.TargetAlive()) {
        Die(id);
        return;
    }
    int loop = 0;
    double local = 0.0;
    LoopPoint(s, s.position, loop, local);
    // An instant tween has no fraction to compute and is drawn at its end.
    float t = s.duration > 0.0f ? static_cast<float>(local / s.duration) : 1.0f;
    // Mirrored before easing, so the way back retraces the same curve: a quarter into an odd loop
    // draws what the forward loop drew at 0.75.
    if (s.loopType == LoopType::Yoyo && (loop & 1)) t = 1.0f - t;
    const float e = s.curve ? s.curve(t) : EvaluateEase(s.ease, t);
    s.Render(t, e, ctx_->GetRandom());
}

void TweenManager::Finish(TweenId id) {
    Playback& p = Node(id);
    // Set before the callback, so IsComplete() is true inside it and a Complete() there finds
    // nothing running.
    p.state = State::Completed;
    const uint32_t v = ++p.version;
    if (p.onComplete) {
        p.onComplete();
        // The callback restarted or killed the tween, so the auto-kill below must not touch it.
        if (p.version != v) return;
    }
    if (p.autoKill) Die(id);
}

// [SECTION] Timelines
void TweenManager::StartSequence(uint32_t index) {
    SequenceSlot& q = (*sequences_)[index];
    // Set first, so that SeqAdd() refuses new entries from here on.
    q.started = true;
    // Starts from the append point so that a trailing interval counts: a 1 s tween followed by 0.5
    // s of nothing makes 1.5 s.
    double length = q.appendEnd;
    for (SequenceEntry& e : q.entries) {
        if (e.isCallback) {
            length = std::max(length, e.at);
            continue;
        }
        Playback& c = Node(e.child);
        // The entry of a child killed on its own stays in the list with no length, and PlayChild()
        // passes over it.
        if (c.generation != e.child.generation || !c.Alive()) {
            e.length = 0.0;
            continue;
        }
        // An endless child would give the timeline an infinite length.
        if (c.loops < 0) {
            Warn("an endless tween inside a timeline plays one loop");
            c.loops = 1;
        }
        // The delay moves into the offset and is then cleared, so it is not waited twice: a child
        // inserted at 1.0 with a delay of 0.5 starts at 1.5. This can change the order of entries,
        // which is why the sort comes afterwards.
        e.at += c.delay;
        c.delay = 0.0f;
        c.delayLeft = 0.0;
        // A nested timeline has no duration until it is laid out, so this must precede Total().
        if (e.child.sequence && !c.started) StartSequence(e.child.index);
        e.length = c.Total();
        length = std::max(length, e.at + e.length);
    }
    // Insertion sort: stable, in place, and the lists are short.
    for (size_t i = 1; i < q.entries.size(); ++i)
        for (size_t j = i; j > 0 && EntryBefore(q.entries[j], q.entries[j - 1]); --j)
            std::swap(q.entries[j], q.entries[j - 1]);
    q.duration = static_cast<float>(length);
    // Loops without length would never advance, so an endless one is cut to a single pass.
    if (q.duration <= 0.0f && q.loops < 0) q.loops = 1;
}

void TweenManager::GotoSequence(TweenId id, double to, bool callbacks) {
    SequenceSlot& q = (*sequences_)[id.index];
    const uint32_t v = q.version;
    if (!q.started) StartSequence(id.index);
    if (!q.LinksAlive()) {
        Die(id);
        return;
    }
    to = std::clamp(to, 0.0, q.Total());
    if (q.rendered && to == q.position) return;
    const bool first = !q.rendered;
    const double from = q.position;
    const bool countLoops = callbacks && q.onStepComplete;
    const int loopsBefore = countLoops && !first ? LoopsDone(q, from) : 0;
    q.rendered = true;
    const double d = q.duration;
    // A timeline of no length is played once, at 0, so that its callbacks and instant tweens still
    // run. There are no loops to walk.
    if (d <= 0.0) {
        if (first) {
            PlaySpan(id, 0.0, 0.0, callbacks);
            if (q.version != v) return;
        }
        q.position = to;
    } else {
        const bool forward = to >= from;
        int fromLoop = 0, toLoop = 0;
        double fromLocal = 0.0, toLocal = 0.0;
        LoopPoint(q, from, fromLoop, fromLocal);
        LoopPoint(q, to, toLoop, toLocal);
        // Walks every loop between the two positions, so a long step misses nothing. With d = 1,
        // going from 0.8 to 2.3 plays 0.8 to 1, then 0 to 1, then 0 to 0.3.
        for (int loop = fromLoop;;) {
            const double a = loop == fromLoop ? fromLocal : (forward ? 0.0 : d);
            const double b = loop == toLoop ? toLocal : (forward ? d : 0.0);
            // Odd yoyo loops swap the direction: 0 to 0.3 within loop 1 of a 1 s timeline is
            // played as 1.0 down to 0.7.
            const bool mirrored = q.loopType == LoopType::Yoyo && (loop & 1);
            PlaySpan(id, mirrored ? d - a : a, mirrored ? d - b : b, callbacks);
            if (q.version != v) return;
            if (loop == toLoop) break;
            loop += forward ? 1 : -1;
            // Kept current across the crossing so that a callback completing this timeline
            // continues from here instead of replaying a loop.
            q.position = (forward ? loop : loop + 1) * d;
            // Readies children and callback flags for the loop about to play, so it must come
            // after the last span and before the next.
            EnterLoop(q, loop, forward);
        }
        // Written only after the spans, so a callback inside them that asks for Elapsed() sees the
        // last stored position, not the one being travelled to.
        q.position = to;
    }
    if (!callbacks) return;
    if (countLoops && q.onStepComplete && LoopsDone(q, to) > loopsBefore) {
        q.onStepComplete();
        if (q.version != v) return;
    }
    if (q.onUpdate) q.onUpdate();
}

void TweenManager::PlaySpan(TweenId seq, double from, double to, bool callbacks) {
    SequenceSlot& q = (*sequences_)[seq.index];
    const uint32_t v = q.version;
    const size_t n = q.entries.size();
    // Entries never move while the timeline plays: adding to a started timeline is refused and
    // its storage is freed only between updates.
    if (to >= from) {
        for (size_t i = 0; i < n; ++i) {
            SequenceEntry& e = q.entries[i];
            // The entries are sorted by offset, so the first one ahead of the playhead ends the
            // search.
            if (e.at > to + kTimeEps) break;
            if (e.isCallback) {
                if (e.fired) continue;
                // Set even when callbacks are off, so skipped callbacks are not caught up on later
                // in this pass.
                e.fired = true; // before the call, so a Complete() inside it does not run it again
                if (callbacks && e.callback) {
                    e.callback();
                    if (q.version != v) return;
                }
                continue;
            }
            const double local = to - e.at;
            // Snaps to the exact length near the end, because PlayChild() completes the child only
            // at e.length. A child at 1.0 lasting 0.5 gets 0.25 when the timeline is at 1.25. The
            // lower bound covers an entry let in a hair before its offset by the tolerance above.
            PlayChild(e, local >= e.length - kTimeEps ? e.length : std::max(0.0, local), callbacks);
            if (q.version != v) return;
        }
        return;
    }
    // Playing backwards goes through the entries latest first, so that where children share a
    // value the earliest one writes last.
    for (size_t i = n; i-- > 0;) {
        SequenceEntry& e = q.entries[i];
        if (e.isCallback) {
            // Going back, only a callback that was passed on the way forward and that the playhead
            // has now reached again may run. Clearing the flag lets the next forward pass run it
            // once more.
            if (!e.fired || e.at < to - kTimeEps) continue;
            e.fired = false;
            if (callbacks && e.callback) {
                e.callback();
                if (q.version != v) return;
            }
            continue;
        }
        // A child the playhead never reached has read no start value; starting it on the way back
        // would capture one too early.
        if (!Node(e.child).started) continue;
        PlayChild(e, std::clamp(to - e.at, 0.0, e.length), callbacks);
        if (q.version != v) return;
    }
}

void TweenManager::PlayChild(SequenceEntry& e, double to, bool callbacks) {
    Playback& c = Node(e.child);
    // The child was killed on its own, and its slot may hold another tween by now.
    if (c.generation != e.child.generation || !c.Alive()) return;
    const uint32_t v = c.version;
    Goto(e.child, to, callbacks);
    if (c.version != v || !c.Alive()) return;
    if (to >= e.length) {
        if (c.state == State::Running) {
            // Finish() is not used here, since auto-kill would free a child that the timeline may
            // need again for its next loop or a restart.
            c.state = State::Completed;
            if (callbacks && c.onComplete) c.onComplete();
        }
    } else if (c.state == State::Completed) {
        // The playhead moved back inside the child, so reaching its end again counts as a new
        // completion.
        c.state = State::Running;
    }
}

void TweenManager::EnterLoop(SequenceSlot& q, int loop, bool forward) {
    if (q.loopType == LoopType::Restart) {
        // Each Restart loop begins with the children at their starts. When travelling backwards
        // the loop is entered from its end, so they are put at their ends instead.
        if (forward)
            RewindChildren(q);
        else
            FastForwardChildren(q);
        return;
    }
    // Yoyo: the playhead turns at an edge whose callbacks the last span already ran; mark them as
    // passed in the new direction so that a turn runs them once, not twice.
    const bool mirrored = loop & 1;
    // In a 2 s yoyo, going from loop 0 to 1 turns at 2 and clears the flags there, as a backward
    // span skips callbacks not marked fired. Going from loop 1 to 2 turns at 0 and sets them, as a
    // forward span skips those that are.
    const double edge = forward == mirrored ? static_cast<double>(q.duration) : 0.0;
    const bool timelineForward = forward != mirrored;
    for (SequenceEntry& e : q.entries)
        if (e.isCallback && std::abs(e.at - edge) <= kTimeEps) e.fired = timelineForward;
}

void TweenManager::RewindChildren(SequenceSlot& q) {
    // Latest first, so that where several children animate one value the earliest start wins.
    for (size_t i = q.entries.size(); i-- > 0;) {
        SequenceEntry& e = q.entries[i];
        if (e.isCallback) {
            e.fired = false;
            continue;
        }
        Playback& c = Node(e.child);
        // An unstarted child has changed nothing, so there is nothing to put back.
        if (c.generation != e.child.generation || !c.Alive() || !c.started) continue;
        if (e.child.sequence) {
            // Nested timelines are reset directly and not by GotoSequence(), which would play back
            // through each of their loops.
            RewindChildren((*sequences_)[e.child.index]);
            c.position = 0.0;
        } else {
            // Writes the start value through the usual path but runs none of the child's
            // callbacks.
            GotoTween(e.child, 0.0, false);
        }
        // The write above may have found the target gone and killed the child. Otherwise it runs
        // again, so its OnComplete can fire in each loop.
        if (c.Alive()) c.state = State::Running;
    }
}

// Goes earliest first, so that where children share a value the latest one wins. Unlike rewinding,
// it also takes children not yet started, because Goto() starts them and their end values are
// needed.
void TweenManager::FastForwardChildren(SequenceSlot& q) {
    for (size_t i = 0; i < q.entries.size(); ++i) {
        SequenceEntry& e = q.entries[i];
        if (e.isCallback) {
            e.fired = true;
            continue;
        }
        Playback& c = Node(e.child);
        if (c.generation != e.child.generation || !c.Alive()) continue;
        Goto(e.child, e.length, false);
        if (c.Alive()) c.state = State::Completed;
    }
}

// [SECTION] Dying
void TweenManager::Die(TweenId id) {
    Playback& p = Node(id);
    // Makes a second death harmless, so OnKill runs at most once.
    if (!p.Alive()) return;
    p.state = State::Killed;
    // Done before any callback, so handles used inside OnKill already see the tween as dead.
    Bump(p.generation);
    ++p.version;
    // The slot itself is only marked here; Compact() frees it later. A nested one waits for its
    // timeline to be released.
    if (!p.nested) needsCompact_ = true;
    if (id.sequence) {
        SequenceSlot& q = (*sequences_)[id.index];
        for (size_t i = 0; i < q.entries.size(); ++i) {
            const SequenceEntry& e = q.entries[i];
            if (e.isCallback) continue;
            Playback& c = Node(e.child);
            // Children die with their timeline, each running its own OnKill before the timeline's.
            // One killed earlier no longer matches the generation stored in its entry.
            if (c.generation == e.child.generation && c.Alive()) Die(e.child);
        }
    }
    if (p.onKill) {
        // Moved out: it runs once, and the slot must not hold it while it runs.
        std::function<void()> onKill = std::move(p.onKill);
        // A moved-from std::function may still hold something, so it is emptied explicitly.
        p.onKill = nullptr;
        onKill();
    }
}

// Packs the live roots to the front in their order and frees the slots of the dead. Must not run
// while Advance() walks the list, since it shifts the indices.
void TweenManager::Compact() {
    size_t kept = 0;
    int physics = 0;
    for (size_t r = 0; r < roots_.size(); ++r) {
        const TweenId id = roots_[r];
        Playback& p = Node(id);
        if (p.generation == id.generation && !p.nested && p.Alive()) {
            roots_[kept++] = id;
            // Recounted from scratch, because SetClock() only ever raises the count.
            physics += p.update == TweenUpdate::Physics ? 1 : 0;
            continue;
        }
        // A nested one left the list when it joined its timeline and goes with it.
        if (p.state == State::Killed && !p.nested) Release(id);
    }
    roots_.resize(kept);
    physicsRoots_ = physics;
    needsCompact_ = false;
}

void TweenManager::Release(TweenId id) {
    if (id.sequence) {
        SequenceSlot& q = (*sequences_)[id.index];
        for (size_t i = 0; i < q.entries.size(); ++i) {
            const SequenceEntry& e = q.entries[i];
            if (e.isCallback) continue;
            Playback& c = Node(e.child);
            // Death changed the child's generation, so the entry's id no longer matches it. The
            // parent index shows that the slot still belongs to this timeline and was not freed
            // already.
            if (c.state != State::Free && c.nested && c.parent == id.index) Release(e.child);
        }
        // Destroys the inserted callbacks and their captures now, not when the slot is next used.
        q.entries.clear();
        q.ClearPlayback();
        q.state = State::Free;
        // Moves the generation on once more after Die(), and before the slot can be handed out
        // again.
        Bump(q.generation);
        sequences_->Release(id.index);
        return;
    }
    TweenSlot& s = (*tweens_)[id.index];
    s.ClearTween();
    s.state = State::Free;
    Bump(s.generation);
    tweens_->Release(id.index);
}

// [SECTION] Handle operations
Playback* TweenManager::Resolve(TweenId id) {
    // The one gate between handles and slots: gives nullptr for an empty id, an index outside the
    // pool, an earlier life of the slot or a tween that is not alive. A completed tween that was
    // kept still resolves.
    if (id.generation == 0) return nullptr;
    Playback* p = nullptr;
    if (id.sequence) {
        if (id.index >= sequences_->Size()) return nullptr;
        p = &(*sequences_)[id.index];
    } else {
        if (id.index >= tweens_->Size()) return nullptr;
        p = &(*tweens_)[id.index];
    }
    return p->generation == id.generation && p->Alive() ? p : nullptr;
}

const Playback* TweenManager::Resolve(TweenId id) const {
    // The cast is sound because the other overload changes nothing.
    return const_cast<TweenManager*>(this)->Resolve(id);
}

TweenSlot* TweenManager::ResolveTween(TweenId id) {
    // The same index in the timeline pool is a different slot type, so the cast below needs this
    // check.
    if (id.sequence) return nullptr;
    return static_cast<TweenSlot*>(Resolve(id));
}

float TweenManager::DurationOf(TweenId id, bool includeLoops) const {
    const Playback* p = Resolve(id);
    if (!p) return 0.0f;
    double one = p->duration;
    // Before its start a timeline's duration is still 0, so the append point gives the length
    // built so far.
    if (id.sequence && !p->started) one = static_cast<const SequenceSlot*>(p)->appendEnd;
    if (!includeLoops) return static_cast<float>(one);
    if (p->Endless()) return std::numeric_limits<float>::infinity();
    return static_cast<float>(one * p->loops);
}

void TweenManager::SetClock(TweenId id, TweenUpdate clock) {
    Playback* p = Resolve(id);
    if (!p) return;
    p->update = clock;
    // Leaving Physics does not lower the count; Compact() sets it right. Until then the cost is a
    // pass with nothing to do.
    if (clock == TweenUpdate::Physics && !p->nested) ++physicsRoots_;
}

void TweenManager::PauseNode(TweenId id, bool paused) {
    Playback* p = Resolve(id);
    if (!p) return;
    // The flag would have no effect on a nested tween, as the timeline plays its children without
    // looking at it.
    if (p->nested) {
        Warn("a tween inside a timeline follows it: pause the timeline");
        return;
    }
    p->paused = paused;
}

void TweenManager::RestartNode(TweenId id, bool includeDelay) {
    Playback* p = Resolve(id);
    if (!p) return;
    if (p->nested) {
        Warn("a tween inside a timeline follows it: restart the timeline");
        return;
    }
    if (Gone(id)) {
        Die(id);
        return;
    }
    // Comes first, so an update of this tween further up the stack stops instead of writing its
    // old position over the restart.
    ++p->version;
    // Something never drawn has left no trace to undo.
    if (p->started && p->rendered) {
        if (id.sequence) {
            RewindChildren((*sequences_)[id.index]);
        } else {
            GotoTween(id, 0.0, false);
        }
        // Putting the start value back may have found the target gone.
        if (!p->Alive()) return;
    }
    // `started` stays set, so the tween replays from the start value it read the first time and
    // does not read the current one.
    p->position = 0.0;
    p->state = State::Running;
    p->paused = false;
    // Reads the stored delay, including one set after the tween had started.
    p->delayLeft = includeDelay ? p->delay : 0.0;
}

void TweenManager::CompleteNode(TweenId id, bool withCallbacks) {
    Playback* p = Resolve(id);
    // A tween already completed is left alone, so calling Complete() from its own OnComplete does
    // not loop.
    if (!p || p->state != State::Running) return;
    if (p->nested) {
        Warn("a tween inside a timeline follows it: complete the timeline");
        return;
    }
    if (Gone(id)) {
        Die(id);
        return;
    }
    const uint32_t v = p->version;
    p->delayLeft = 0.0;
    // The end values and a timeline's length do not exist before the start, so a tween still in
    // its delay is started here.
    if (!p->started) {
        Start(id);
        if (p->version != v) return;
    }
    if (!id.sequence) {
        GotoTween(id, CompletionPoint(*p), withCallbacks);
    } else {
        SequenceSlot& q = (*sequences_)[id.index];
        // A timeline plays out its current loop normally, with callbacks if wanted, before the
        // remaining loops are dealt with.
        const double endOfLoop = EndOfCurrentLoop(q);
        GotoSequence(id, endOfLoop, withCallbacks);
        if (q.version != v) return;
        if (!q.Endless() && endOfLoop < q.Total()) {
            // The loops after this one are skipped, not played: none of their callbacks run. Only
            // the pose matters, and a yoyo ends on the edge its last loop turns to.
            int loop = 0;
            double local = 0.0;
            LoopPoint(q, endOfLoop, loop, local);
            // An odd number of loops left means the last one ends on the opposite edge. With 4
            // loops, completing during loop 0 leaves 3, so one more loop is played silently back
            // to the start. With 3 loops, 2 are left and the pose is already right.
            if (q.loopType == LoopType::Yoyo && ((q.loops - 1 - loop) & 1)) {
                GotoSequence(id, endOfLoop + q.duration, false);
                if (q.version != v) return;
            }
            // Records all loops as done, though they were not played.
            q.position = q.Total();
        }
    }
    if (p->version != v || p->state != State::Running) return;
    Finish(id);
}

void TweenManager::KillNode(TweenId id, bool complete) {
    Playback* p = Resolve(id);
    if (!p) return;
    if (complete) {
        // A nested one jumps to its end quietly; its timeline's callbacks are not its to run.
        if (p->nested)
            Goto(id, CompletionPoint(*p), false);
        else
            CompleteNode(id, true);
        // With auto-kill on, completing has already killed it. With it off, the tween is still
        // alive and dies below.
        if (!Resolve(id)) return;
    }
    Die(id);
}

void TweenManager::StartFrom(TweenId id) {
    TweenSlot* s = ResolveTween(id);
    if (!s) return;
    if (s->started) {
        Warn("From() on a tween that already started does nothing");
        return;
    }
    // Set before GotoTween(), since that call starts the tween.
    s->from = true;
    // Draws position 0 right away and without callbacks. delayLeft is untouched, so a delay set
    // earlier is still waited, with the value already at the given one.
    GotoTween(id, 0.0, false);
}

void TweenManager::SeqAdd(TweenId seq, Place place, double at, TweenId child,
                          const TweenManager* childOwner) {
    auto* q = static_cast<SequenceSlot*>(Resolve(seq));
    if (!q) return;
    if (q->started) {
        Warn("a timeline cannot take new pieces once it started");
        return;
    }
    // An id is an index into its own manager's pools, so one from another manager could match an
    // unrelated tween here.
    Playback* c = childOwner == this ? Resolve(child) : nullptr;
    if (!c) {
        Warn("a dead tween cannot join a timeline");
        return;
    }
    if (c->nested) {
        Warn("a tween can be in one timeline only");
        return;
    }
    if (c->advanced) {
        Warn("a tween that already played on its own cannot join a timeline; add it before its first update");
        return;
    }
    if (child.sequence) {
        bool cycle = child.index == seq.index;
        // Climbs from this timeline through its parents. If A holds B, then adding A to B finds A
        // as B's parent and is refused; otherwise starting or killing either would recurse without
        // end.
        for (const Playback* up = q; !cycle && up->nested; up = &(*sequences_)[up->parent])
            cycle = up->parent == child.index;
        if (cycle) {
            Warn("a timeline cannot contain itself");
            return;
        }
    }
    double one = c->duration;
    if (child.sequence && !c->started) one = static_cast<SequenceSlot*>(c)->appendEnd;
    // Delay included and endless counted as one loop: a delay of 0.5 with 2 loops of 1 s takes 2.5
    // s.
    const double length = c->delay + one * std::max(1, c->loops);
    double pos = 0.0;
    switch (place) {
    case Place::At:
        // A negative offset is moved to the start.
        pos = std::max(0.0, at);
        break;
    case Place::Append:
        pos = q->appendEnd;
        break;
    case Place::Join:
        pos = q->lastStart;
        break;
    }
    SequenceEntry e;
    e.at = pos;
    e.child = child;
    e.order = q->nextOrder++;
    q->entries.push_back(std::move(e));
    // Several Joins in a row keep the same offset, since each writes back the one it used.
    q->lastStart = pos;
    // Only a later end moves the append point: after a 2 s tween at 0, inserting a 1 s tween at
    // 0.5 ends at 1.5 and leaves it at 2.
    q->appendEnd = std::max(q->appendEnd, pos + length);
    // From now on Advance() passes over the child and the timeline drives it.
    c->nested = true;
    c->parent = seq.index;
    // A pause set before joining is dropped, because a nested tween can be neither paused nor
    // resumed.
    c->paused = false;
    needsCompact_ = true;
}

void TweenManager::SeqAddCallback(TweenId seq, Place place, double at, std::function<void()> callback) {
    auto* q = static_cast<SequenceSlot*>(Resolve(seq));
    // An empty callback is ignored without a warning.
    if (!q || !callback) return;
    if (q->started) {
        Warn("a timeline cannot take new pieces once it started");
        return;
    }
    // Anything other than At counts as Append. The Join offset is left as it was, so a Join after
    // a callback lines up with the last tween added.
    const double pos = place == Place::At ? std::max(0.0, at) : q->appendEnd;
    SequenceEntry e;
    e.at = pos;
    e.callback = std::move(callback);
    e.order = q->nextOrder++;
    e.isCallback = true;
    q->entries.push_back(std::move(e));
    // A callback placed past the end lengthens the timeline, so the playhead can reach it.
    q->appendEnd = std::max(q->appendEnd, pos);
}

void TweenManager::SeqAddInterval(TweenId seq, double seconds) {
    auto* q = static_cast<SequenceSlot*>(Resolve(seq));
    if (!q) return;
    if (q->started) {
        Warn("a timeline cannot take new pieces once it started");
        return;
    }
    // Negative intervals count as 0, so the append point never moves back.
    q->appendEnd += std::max(0.0, seconds);
}

} // namespace eng
