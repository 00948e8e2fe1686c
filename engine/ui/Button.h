// A standard push button: click actions, a colour tint for its states and a small squash while
// pressed, the feel of a casual game.
//
// A click is a press and release over the button with no drag in between. Actions run in order:
// code listeners (AddListener), then content bindings (onClick: registered operations by name,
// with no argument or one int). A button that is not interactable (itself or a canvas group
// above it) still catches the touch, so nothing behind it reacts, but does nothing.
#pragma once

#include "engine/core/OperationRef.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class Graphic;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
  public:
    // [SECTION] Settings
    bool interactable = true;
    // The graphic whose colour shows the state; null: the first Graphic on this object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.80f, 0.80f, 0.80f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.08f; // seconds of real time between state colours
    // Local scale factor while pressed (1: none).
    float pressedScale = 0.94f;

    // [SECTION] Actions
    std::vector<OperationRef> onClick;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Runs the click actions as if tapped (if interactable).
    void Click();
    int ClickCount() const { return clicks_; }

    // [SECTION] State
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return hovered_; }

    void OnPointerDown(PointerEventData& d) override;
    void OnPointerUp(PointerEventData& d) override;
    void OnPointerEnter(PointerEventData& d) override;
    void OnPointerExit(PointerEventData& d) override;
    void OnPointerClick(PointerEventData& d) override;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    Graphic* Target() const;
    Color StateColor() const;
    void SetPressedLook(bool pressed);

    std::vector<std::function<void()>> listeners_;
    Color tint_ = Color::White();
    Vec3 restScale_{1, 1, 1};
    bool scaled_ = false;
    bool pressed_ = false;
    bool hovered_ = false;
    int clicks_ = 0;
};

} // namespace eng
