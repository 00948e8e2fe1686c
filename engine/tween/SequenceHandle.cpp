/*
 * Forwards the building calls of a timeline to the manager that owns it, naming the piece to add
 * by its id and its own manager. The manager compares the two owners, so a piece made by another
 * manager is refused with a warning. Each call asks Owner() first; on an empty handle, or once the
 * manager is gone, nothing happens and the chain carries on with the same handle.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/tween/TweenManager.h"

namespace eng {

SequenceHandle& SequenceHandle::Insert(float atSeconds, const TweenHandle& tween) {
    if (TweenManager* m = Owner())
        m->SeqAdd(id_, TweenManager::Place::At, atSeconds, tween.Id(), tween.Owner());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atSeconds, const SequenceHandle& sequence) {
    if (TweenManager* m = Owner())
        m->SeqAdd(id_, TweenManager::Place::At, atSeconds, sequence.Id(), sequence.Owner());
    return *this;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    // The 0.0 is a filler: SeqAdd() reads the offset for Place::At alone.
    if (TweenManager* m = Owner())
        m->SeqAdd(id_, TweenManager::Place::Append, 0.0, tween.Id(), tween.Owner());
    return *this;
}

SequenceHandle& SequenceHandle::Append(const SequenceHandle& sequence) {
    if (TweenManager* m = Owner())
        m->SeqAdd(id_, TweenManager::Place::Append, 0.0, sequence.Id(), sequence.Owner());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (TweenManager* m = Owner()) m->SeqAdd(id_, TweenManager::Place::Join, 0.0, tween.Id(), tween.Owner());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const SequenceHandle& sequence) {
    if (TweenManager* m = Owner())
        m->SeqAdd(id_, TweenManager::Place::Join, 0.0, sequence.Id(), sequence.Owner());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    // Adds time but no entry, so a later Join still lines up with the piece before the gap.
    if (TweenManager* m = Owner()) m->SeqAddInterval(id_, seconds);
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (TweenManager* m = Owner())
        m->SeqAddCallback(id_, TweenManager::Place::At, atSeconds, std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (TweenManager* m = Owner())
        m->SeqAddCallback(id_, TweenManager::Place::Append, 0.0, std::move(callback));
    return *this;
}

} // namespace eng
