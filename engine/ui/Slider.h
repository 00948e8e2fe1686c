// A bar with a value: a fill rect that grows with it and an optional handle that sits at its
// end. Interactable sliders follow presses and drags along their length; progress bars turn
// interactable off (and raycastTarget off on their images to let touches through).
//
// The fill rect is anchored to its parent (the fill area) from 0 to the normalized value along
// the direction; the handle is anchored at the value. value is clamped to [minValue, maxValue]
// and rounded when wholeNumbers.
#pragma once

#include "engine/core/OperationRef.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class RectTransform;

class Slider : public Component,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
  public:
    enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // [SECTION] Settings
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;

    // [SECTION] Value
    float Value() const { return value_; }
    // notify: call the value-changed listeners when it changed.
    void SetValue(float v, bool notify = true);
    // 0..1 between minValue and maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);
    void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
    // From content: called with the value rounded to int (whole-number sliders: a level, a count).
    std::vector<OperationRef> onValueChanged;

    bool IsInteractable() const;
    // Places the fill and the handle for the current value.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& d) override;
    void OnInitializePotentialDrag(PointerEventData& d) override { d.useDragThreshold = false; }
    void OnDrag(PointerEventData& d) override;

  protected:
    void Start() override { UpdateVisuals(); }

  private:
    float Clamped(float v) const;
    void SetFromPointer(Vec2 screenPoint);

    float value_ = 0.0f;
    std::vector<std::function<void(float)>> listeners_;
};

} // namespace eng
