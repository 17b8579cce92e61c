/*
 * Turns pointer and keyboard state into a tint for UI controls, and builds a button, a toggle, a
 * slider and a dropdown on that base. Pointer callbacks set flags, currentState ranks them, and
 * ApplyTint hands the matching colour to the graphic, again on each Update. SetIsOn and the two
 * SetValue methods store the value, refresh the visuals and only then raise the event, so a
 * listener sees the control already updated. The dropdown creates its list and blocker on opening
 * and destroys both on closing.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/key_navigation.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_layout.h"

namespace engine {

// --- Selectable ---

bool Selectable::IsInteractable() const {
    return interactable && gameObject() && FadeGroup::IsInteractable(*gameObject());
}

// The order of the tests is a ranking: disabled beats pressed, and pressed beats highlighted.
// Pressed needs both flags, so sliding off a held control drops that tint and sliding back
// restores it.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (down_ && inside_) return State::Pressed;
    if (inside_ || keySelected_) return State::Highlighted;
    return State::Normal;
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
    Graphic* g = graphic();
    if (!g) return;
    switch (currentState()) {
        case State::Normal:
            g->SetTint(normalColor);
            break;
        case State::Highlighted:
            g->SetTint(highlightedColor);
            break;
        case State::Pressed:
            g->SetTint(pressedColor);
            break;
        case State::Disabled:
            g->SetTint(disabledColor);
            break;
    }
}

void Selectable::Awake() {
    ApplyTint();
}
void Selectable::OnEnable() {
    ApplyTint();
}
void Selectable::Update() {
    ApplyTint();
}

void Selectable::SetKeySelected(bool selected) {
    keySelected_ = selected;
    ApplyTint();
}

void Selectable::OnDisable() {
    // Without this reset, OnEnable would tint from a hover, press or selection left over from
    // before.
    inside_ = down_ = keySelected_ = false;
    // Set directly, because ApplyTint would pick the disabled colour for a control that is not
    // interactable.
    if (Graphic* g = graphic()) g->SetTint(normalColor);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    ApplyTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    ApplyTint();
}
void Selectable::OnPointerDown(PointerEventData&) {
    // A press that lands on a non-interactable control is not recorded. OnPointerUp has no such
    // test, so a control that is switched off in mid-press still gets its flag cleared.
    if (!IsInteractable()) return;
    down_ = true;
    ApplyTint();
}
void Selectable::OnPointerUp(PointerEventData&) {
    down_ = false;
    ApplyTint();
}

// --- Button ---

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    // Tested here because Enter and direct calls arrive without passing through OnPointerClick.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// --- Toggle ---

void Toggle::DescribeFields(ComponentTypeBuilder<Toggle>& f) {
    DescribeSelectable(f);
    f.Field("isOn", &Toggle::isOn).Field("graphicWhenOn", &Toggle::graphicWhenOn);
}

void Toggle::Start() {
    // The flag is set to itself, so no event can result; the call only brings graphicWhenOn in
    // line with the loaded state.
    SetIsOn(isOn, false);
}

void Toggle::Update() {
    Selectable::Update();
    if (Graphic* g = graphicWhenOn.get(); g && g->enabled() != isOn) g->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnSubmit() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
    // Compared before isOn is overwritten. Setting the same state again still refreshes the
    // graphic but raises no event.
    bool changed = on != isOn;
    isOn = on;
    if (Graphic* g = graphicWhenOn.get()) g->SetEnabled(on);
    if (changed && notify) onValueChanged.Invoke(on);
}

// --- Slider ---

void Slider::DescribeFields(ComponentTypeBuilder<Slider>& f) {
    DescribeSelectable(f);
    // The field named value fills initialValue, not value_; Awake passes it through SetValue, so a
    // loaded number is limited like one set from code.
    f.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("value", &Slider::initialValue);
}

void Slider::Awake() {
    Selectable::Awake();
    SetValue(initialValue, false);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // A reversed range works too: from 20 to 10, value 15 gives -5 / -10 = 0.5. The test above
    // keeps an empty range from dividing by zero.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t, bool notify) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), notify);
}

void Slider::SetValue(float v, bool notify) {
    // std::clamp needs its low bound first, so the limits are sorted in case minValue is the
    // larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Compared after clamping and rounding: with wholeNumbers set, dragging from 3.2 to 3.4 stays
    // at 3 and raises no event.
    bool changed = v != value_;
    value_ = v;
    // Runs even when nothing changed, so an initial value of 0, which equals the stored default,
    // still places the fill and handle.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    // Only the anchors of the sliding axis are written; the other axis keeps its own. With t =
    // 0.3, a forward slider fills from 0 to 0.3 with the handle at 0.3, and a reversed one fills
    // from 0.7 to 1 with the handle at 0.7.
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (GameObject* fill = fillRect.get(); fill && fill->rectTransform()) {
        RectTransform& rt = *fill->rectTransform();
        set(rt.anchorMin, reverse ? 1 - t : 0);
        set(rt.anchorMax, reverse ? 1 : t);
    }
    if (GameObject* handle = handleRect.get(); handle && handle->rectTransform()) {
        RectTransform& rt = *handle->rectTransform();
        set(rt.anchorMin, reverse ? 1 - t : t);
        set(rt.anchorMax, reverse ? 1 - t : t);
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    const RectTransform* rt = gameObject()->rectTransform();
    auto local = ScreenToLocal(*gameObject(), screenPoint);
    if (!rt || !local) return;
    bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    float len = vertical ? rt->rect.height : rt->rect.width;
    if (len <= 0) return;
    // Measured from the rect's low edge, as the local origin can lie elsewhere: with rect.x -100,
    // width 200 and local x 50, t = 150 / 200 = 0.75, or 0.25 in a reversed direction. Points past
    // an end are clamped by SetNormalizedValue.
    float t = vertical ? (local->y - rt->rect.y) / len : (local->x - rt->rect.x) / len;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base call records the press for the tint; the value then jumps to the pointer at once,
    // without waiting for a drag.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

// --- Dropdown ---

namespace {

// Closes its dropdown when clicked (it covers the canvas behind the open list).
class DropdownBlocker : public Component, public IPointerClickHandler {
  public:
    Ref<Dropdown> owner;
    void OnPointerClick(PointerEventData&) override {
        if (Dropdown* d = owner.get()) d->Hide();
    }
};

}  // namespace

void Dropdown::DescribeFields(ComponentTypeBuilder<Dropdown>& f) {
    DescribeSelectable(f);
    f.Field("options", &Dropdown::options)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("fontSize", &Dropdown::fontSize)
        .Field("listColor", &Dropdown::listColor)
        .Field("itemTextColor", &Dropdown::itemTextColor)
        .Field("value", &Dropdown::initialValue);
}

void Dropdown::Start() {
    SetValue(initialValue, false);
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list and blocker are children of the canvas root, not of this object, so they have to be
    // removed explicitly.
    Hide();
}

void Dropdown::RefreshShownValue() {
    // The range test also covers an empty option list, where value_ is 0 but there is no text to
    // show.
    if (Text* t = captionText.get())
        t->text = value_ >= 0 && value_ < int(options.size()) ? options[size_t(value_)] : "";
}

void Dropdown::ClearOptions() {
    options.clear();
    // The selection goes back to 0 without an event, so options added afterwards show their first
    // entry.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::SetValue(int index, bool notify) {
    // With no options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. Otherwise index 7 among 3 options becomes 2.
    index = options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
    bool changed = index != value_;
    value_ = index;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(index);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnSubmit() {
    // OnPointerClick does not read its event, so an empty one lets Enter toggle the list with the
    // same checks.
    PointerEventData none;
    OnPointerClick(none);
}

void Dropdown::Show() {
    // Opening twice would overwrite list_ and blocker_ and leave the first pair with nothing to
    // close it.
    if (isExpanded() || !gameObject()) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) return;
    GameObject* root = canvas->rootCanvas()->gameObject();
    // A transparent blocker over the whole canvas closes the list on an outside click.
    GameObject* blocker = GameObject::Create("Dropdown Blocker", root);
    StretchToFill(blocker->AddRectTransform());
    blocker->AddComponent<Image>()->color = Color::Clear();
    blocker->AddComponent<DropdownBlocker>()->owner = this;
    blocker_ = blocker;

    // The list goes over the blocker, under the canvas root, just below the box.
    LayoutRebuilder::ForceRebuildLayoutImmediate(gameObject());
    Rect box = gameObject()->rectTransform() ? gameObject()->rectTransform()->worldRect : Rect{};
    GameObject* list = GameObject::Create("Dropdown List", root);
    RectTransform& lrt = list->AddRectTransform();
    // Anchored to the root's lower left corner with a top left pivot, the list hangs down from the
    // box's bottom edge. For a box at (100, 300), 200 wide, three options of height 40 give a 200
    // by 120 list with its top at y 300.
    lrt.anchorMin = lrt.anchorMax = {0, 0};
    lrt.pivot = {0, 1};
    lrt.anchoredPosition = {box.x, box.y};
    lrt.sizeDelta = {box.width, itemHeight * float(options.size())};
    list->AddComponent<Image>()->color = listColor;
    // The open list is drawn over everything: the keyboard moves among its items.
    list->AddComponent<KeyNavigationScope>();
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item =
            GameObject::Create("Item " + std::to_string(i) + ": " + options[i], list);
        RectTransform& irt = item->AddRectTransform();
        // Each row is pinned to the list's top edge and spans its width; at height 40, row 2
        // starts at -80.
        irt.anchorMin = {0, 1};
        irt.anchorMax = {1, 1};
        irt.pivot = {0.5f, 1};
        irt.sizeDelta = {0, itemHeight};
        irt.anchoredPosition = {0, -itemHeight * float(i)};
        auto* bg = item->AddComponent<Image>();
        bg->color = int(i) == value_ ? Color{1, 1, 1, 0.2f} : Color::Clear();
        auto* button = item->AddComponent<Button>();
        button->targetGraphic = bg;
        int index = int(i);
        // The listener outlives this call, so it holds a Ref that is checked when it runs, and its
        // own copy of the index. SetValue notifies while the list is still open and Hide follows;
        // picking the current option just closes the list.
        Ref<Dropdown> self = this;
        button->onClick.AddListener([self, index] {
            if (Dropdown* d = self.get()) {
                d->SetValue(index);
                d->Hide();
            }
        });
        GameObject* label = GameObject::Create("Text", item);
        RectTransform& trt = label->AddRectTransform();
        StretchToFill(trt);
        // On stretched anchors a negative size is an inset: the label is 16 units narrower than
        // its row.
        trt.sizeDelta = {-16, 0};
        auto* text = label->AddComponent<Text>();
        text->text = options[i];
        text->fontSize = fontSize;
        text->color = itemTextColor;
        text->alignment = TextAnchor::MiddleLeft;
    }
    list_ = list;
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
}

// Can be called while closed, as OnDisable may do: empty refs are skipped. Clearing both refs is
// what makes isExpanded false and lets Show run again.
void Dropdown::Hide() {
    if (GameObject* l = list_.get()) Destroy(l);
    if (GameObject* b = blocker_.get()) Destroy(b);
    list_ = nullptr;
    blocker_ = nullptr;
}

}  // namespace engine
