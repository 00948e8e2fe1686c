// Scripted input for tests, headless runs and the bot: press, move and release the mouse or
// fingers at game-pixel positions and press keys, frame by frame. Input consumes one frame of the
// script per poll, through the same path as real SDL events, so a scripted run drives the game the
// way a player would.
#pragma once

#include "engine/platform/InputEvent.h"

#include <cstdint>
#include <vector>

namespace eng {

class InputScript {
  public:
    InputScript();

    // [SECTION] Timeline
    // Events are written at the cursor, which starts at the next frame Input will poll. A cursor
    // that fell behind (frames were polled since) snaps to the next frame again, so a bot that
    // adds events during Update gets them on the following frame.
    // Moves the cursor `frames` frames later.
    InputScript& Wait(int frames = 1);
    // Frames from the next poll to the cursor (0: the next poll).
    int CursorOffset() const;

    // [SECTION] Single events at the cursor (the cursor stays)
    InputScript& MouseDown(Vec2 position, int button = 0);
    InputScript& MouseMove(Vec2 position);
    InputScript& MouseUp(Vec2 position, int button = 0);
    InputScript& TouchDown(int64_t fingerId, Vec2 position);
    InputScript& TouchMove(int64_t fingerId, Vec2 position);
    InputScript& TouchUp(int64_t fingerId, Vec2 position);
    InputScript& TouchCancel(int64_t fingerId);
    InputScript& KeyDown(Key key);
    InputScript& KeyUp(Key key);
    InputScript& Add(const InputEvent& event);

    // [SECTION] Gestures: start at the cursor and leave it on the frame after their last event,
    // so gestures written one after another play one after another.
    // Press and release one frame apart.
    InputScript& Click(Vec2 position, int button = 0);
    InputScript& Tap(int64_t fingerId, Vec2 position);
    InputScript& KeyPress(Key key);
    // A press frame at `from`, `moveFrames` frames moving in even steps to `to` (at least 1), then a
    // release frame at `to`: moveFrames + 2 frames in all.
    InputScript& MouseDrag(Vec2 from, Vec2 to, int moveFrames, int button = 0);
    InputScript& TouchDrag(int64_t fingerId, Vec2 from, Vec2 to, int moveFrames);

    // [SECTION] Consumption (Input calls these once per poll)
    // Appends the next frame's events to `out`, in the order they were written, and moves on.
    void TakeFrame(std::vector<InputEvent>& out);
    bool Empty() const { return entries_.empty(); }
    int PendingEvents() const { return static_cast<int>(entries_.size()); }
    // Drops every pending event; the timeline restarts at the next poll.
    void Clear();

  private:
    struct Entry {
        int64_t frame;
        InputEvent event;
    };
    int64_t Cursor() const { return cursor_ > nextFrame_ ? cursor_ : nextFrame_; }
    void Put(int64_t frame, const InputEvent& e);

    std::vector<Entry> entries_; // sorted by frame, writing order within a frame
    int64_t nextFrame_ = 0;      // the frame the next TakeFrame hands out
    int64_t cursor_ = 0;
};

} // namespace eng
