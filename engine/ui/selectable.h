// Selectable controls: the shared interactable flag and colour tint by state (normal,
// highlighted while hovered, pressed, disabled), and the controls built on it: Button, Toggle,
// Slider and Dropdown. EventTrigger lets code listen to the raw pointer events of any object.
//
// A control is interactable when its own flag is set and every enclosing fade group is
// interactable; a non-interactable control shows its disabled tint and ignores pointers. The
// pressed tint shows while a pointer that went down on the control is held over it; the
// highlighted tint shows while hovered or while the keyboard selection is on it
// (key_navigation.h), and Enter there calls OnSubmit.
#pragma once

#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
  public:
    bool interactable = true;
    // The graphic tinted by state; the image on the same object when not set.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    enum class State { Normal, Highlighted, Pressed, Disabled };

    // Own flag and every enclosing fade group.
    bool IsInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }
    // Shown highlighted while the keyboard selection is on it (KeyNavigation sets it).
    bool isKeySelected() const { return keySelected_; }
    void SetKeySelected(bool selected);
    // What Enter does while the keyboard selection is on the control.
    virtual void OnSubmit() {}

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

  protected:
    template <class T>
    static void DescribeSelectable(ComponentTypeBuilder<T>& f) {
        f.Field("interactable", &T::interactable)
            .Field("targetGraphic", &T::targetGraphic)
            .Field("normalColor", &T::normalColor)
            .Field("highlightedColor", &T::highlightedColor)
            .Field("pressedColor", &T::pressedColor)
            .Field("disabledColor", &T::disabledColor);
    }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Re-applies the tint every frame, so interactable changes (own or a group's) show.
    void Update() override;
    Graphic* graphic() const;
    void ApplyTint();

  private:
    bool inside_ = false;
    bool down_ = false;
    bool keySelected_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
  public:
    UIEvent<> onClick;

    static void DescribeFields(ComponentTypeBuilder<Button>& f) { DescribeSelectable(f); }
    void OnPointerClick(PointerEventData& e) override;
    // What a click does (tests, keyboard shortcuts): runs onClick when interactable.
    void Press();
    void OnSubmit() override { Press(); }
};

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    bool isOn = false;
    // Shown while on (typically a checkmark image).
    Ref<Graphic> graphicWhenOn;
    UIEvent<bool> onValueChanged;

    static void DescribeFields(ComponentTypeBuilder<Toggle>& f);
    void OnPointerClick(PointerEventData& e) override;
    void SetIsOn(bool on, bool notify = true);
    void SetIsOnWithoutNotify(bool on) { SetIsOn(on, false); }
    void OnSubmit() override;

  protected:
    void Start() override;
    // Keeps the on-graphic in step with isOn, also when code sets the flag directly.
    void Update() override;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    // Stretched from the start to the value (anchors set by the slider).
    Ref<GameObject> fillRect;
    // Placed at the value.
    Ref<GameObject> handleRect;
    UIEvent<float> onValueChanged;

    static void DescribeFields(ComponentTypeBuilder<Slider>& f);

    float value() const { return value_; }
    void SetValue(float v, bool notify = true);
    void SetValueWithoutNotify(float v) { SetValue(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    // The serialised start value.
    float initialValue = 0;

  protected:
    void Awake() override;

  private:
    void SetFromPointer(Vector2 screenPoint);
    void UpdateVisuals();
    float value_ = 0;
};

// A closed box showing the chosen option; a click opens a list of options under the box's
// canvas (built from code); choosing one closes it, and so does a click anywhere else.
class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    std::vector<std::string> options;
    // Shows the chosen option's text.
    Ref<Text> captionText;
    float itemHeight = 40;
    float fontSize = 28;
    Color listColor{0.15f, 0.15f, 0.18f, 1};
    Color itemTextColor = Color::White();
    UIEvent<int> onValueChanged;

    static void DescribeFields(ComponentTypeBuilder<Dropdown>& f);

    int value() const { return value_; }
    void SetValue(int index, bool notify = true);
    void SetValueWithoutNotify(int index) { SetValue(index, false); }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& more);
    // Shows the chosen option's text again (after the options changed).
    void RefreshShownValue();
    bool isExpanded() const { return list_ != nullptr; }
    void Show();
    void Hide();
    // The open list's root object (null while closed).
    GameObject* list() const { return list_.get(); }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

    int initialValue = 0;

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

// Listener lists for the pointer events on its object (for code that reacts to a press without
// being a control itself).
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
  public:
    UIEvent<PointerEventData&> onPointerEnter, onPointerExit, onPointerDown, onPointerUp,
        onPointerClick;

    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
};

}  // namespace engine
