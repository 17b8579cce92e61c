/*
 * Edits one line of text held as code points in chars_, with a selection running between anchor_
 * and caret_. Focus starts from a pointer down, a submit or a direct call, and Update then applies
 * typed text and editing keys until focus is lost. Edits touch only chars_; Commit must follow to
 * bring text_, the visible text and the placeholder in line and to notify listeners. InputCaret
 * reads the same state to draw the caret or the selection.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/rect_layout.h"

namespace engine {

void InputField::DescribeFields(ComponentTypeBuilder<InputField>& f) {
    DescribeSelectable(f);
    f.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("readOnly", &InputField::readOnly)
        .Field("caretColor", &InputField::caretColor)
        .Field("selectionColor", &InputField::selectionColor)
        .Field("text", &InputField::initialText);
}

void InputField::Awake() {
    Selectable::Awake();
    // The start text goes through the same limit as later text, but raises no onValueChanged.
    SetTextWithoutNotify(initialText);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    chars_ = Text::Decode(text);
    if (characterLimit > 0 && int(chars_.size()) > characterLimit)
        chars_.resize(size_t(characterLimit));
    caret_ = anchor_ = int(chars_.size());
    Commit(false);
}

void InputField::SetText(const std::string& text) {
    std::string before = text_;
    SetTextWithoutNotify(text);
    // The inner call commits silently, so the comparison has to be made here against the text
    // saved before it.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Commit(bool notify) {
    std::string before = text_;
    text_ = Text::Encode(chars_);
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(chars_.empty());
    // Compares the results, not the edits: typing a letter and erasing it within one frame raises
    // no event.
    if (notify && text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int index, bool extend) {
    // Clamping lets the arrow keys pass caret_ - 1 at the start or caret_ + 1 at the end without a
    // check of their own.
    caret_ = std::clamp(index, 0, int(chars_.size()));
    if (!extend) anchor_ = caret_;
    // Restarts the blink, so the caret is visible right after it moves.
    focusTime_ = Time::unscaledTime();
}

void InputField::SelectAll() {
    anchor_ = 0;
    caret_ = int(chars_.size());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    focusTime_ = Time::unscaledTime();
    // Update ends editing when the selected object is not this one, so focus has to take the
    // selection as well.
    EventSystem::SetSelected(gameObject());
    Input::StartTextInput();
    EnsureCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the calls below, so a listener that calls back in stops at the guard above.
    focused_ = false;
    anchor_ = caret_;
    Input::StopTextInput();
    // When a press has already selected another object, that selection is left alone.
    if (EventSystem::currentSelected() == gameObject()) EventSystem::SetSelected(nullptr);
    // Runs last, with focus fully released, so a listener may activate the field again.
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::EnsureCaret() {
    Text* t = textComponent.get();
    // The caret is created on first focus and reused later. It becomes a child of the text, so
    // without a text component there is none.
    if (caretObject_ || !t) return;
    GameObject* c = GameObject::Create("Caret", t->gameObject());
    StretchToFill(c->AddRectTransform());
    auto* caret = c->AddComponent<InputCaret>();
    caret->field = this;
    caretObject_ = c;
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Returns early on a field that already has focus, yet the press still moves the caret below.
    ActivateInputField();
    if (Text* t = textComponent.get(); t && t->gameObject()->rectTransform())
        if (auto local = ScreenToLocal(*t->gameObject(), e.position))
            SetCaretPosition(t->IndexAtX(local->x, t->gameObject()->rectTransform()->rect));
}

void InputField::DeleteSelection() {
    // The caret may lie on either side of the anchor: anchor 5 and caret 2 erase indices 2 to 4
    // and leave both at 2. Without a selection nothing is erased.
    int a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
    chars_.erase(size_t(a), size_t(b - a));
    caret_ = anchor_ = a;
}

void InputField::Insert(std::u32string_view s) {
    std::u32string add;
    for (char32_t c : s)
        if (c >= 0x20 && c != 0x7F) add.push_back(c);  // one line: no control characters
    // Leaves before the selection is deleted, so input made only of control characters does not
    // wipe it.
    if (add.empty()) return;
    DeleteSelection();
    if (characterLimit > 0) {
        // Measured after the selection is gone. With a limit of 5 and "ell" selected in "hello",
        // room is 3, so typing "abcd" gives "habco".
        int room = characterLimit - int(chars_.size());
        if (room <= 0) return;
        if (int(add.size()) > room) add.resize(size_t(room));
    }
    chars_.insert(size_t(caret_), add);
    caret_ = anchor_ = caret_ + int(add.size());
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (EventSystem::currentSelected() != gameObject() || !IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Keep the caret's rect on the text's pivot, so both share one local space.
    if (GameObject* c = caretObject_.get())
        if (Text* t = textComponent.get(); t && t->gameObject()->rectTransform())
            c->rectTransform()->pivot = t->gameObject()->rectTransform()->pivot;
    bool changed = false;
    if (!readOnly && !Input::inputString().empty()) {
        Insert(Text::Decode(Input::inputString()));
        changed = true;
    }
    bool shift = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    bool ctrl = Input::GetKey(Key::LeftCtrl) || Input::GetKey(Key::RightCtrl);
    for (Key k : Input::keyPressesThisFrame()) {
        // Read again for each key, since an earlier key in the same frame may have shortened the
        // text.
        int n = int(chars_.size());
        switch (k) {
            case Key::Backspace:
                if (readOnly) break;
                if (hasSelection())
                    DeleteSelection();
                else if (caret_ > 0) {
                    chars_.erase(size_t(caret_ - 1), 1);
                    caret_ = anchor_ = caret_ - 1;
                }
                // Set even when there was nothing to erase: the blink restarts, and Commit finds
                // no difference to report.
                changed = true;
                break;
            case Key::Delete:
                if (readOnly) break;
                if (hasSelection())
                    DeleteSelection();
                else if (caret_ < n)
                    chars_.erase(size_t(caret_), 1);
                changed = true;
                break;
            case Key::Left:
                // Without Shift, a selection collapses to its near edge instead of moving one
                // step: from 2 to 5, Left goes to 2 and Right to 5.
                if (hasSelection() && !shift)
                    SetCaretPosition(std::min(caret_, anchor_));
                else
                    SetCaretPosition(caret_ - 1, shift);
                break;
            case Key::Right:
                if (hasSelection() && !shift)
                    SetCaretPosition(std::max(caret_, anchor_));
                else
                    SetCaretPosition(caret_ + 1, shift);
                break;
            case Key::Home:
                SetCaretPosition(0, shift);
                break;
            case Key::End:
                SetCaretPosition(n, shift);
                break;
            case Key::A:
                if (ctrl) SelectAll();
                break;
            case Key::Return:
                // Earlier edits of this frame exist only in chars_, so they must be committed
                // before the listeners receive text_.
                Commit(true);
                onSubmit.Invoke(text_);
                DeactivateInputField();
                return;
            case Key::Escape:
                Commit(true);
                DeactivateInputField();
                return;
            default:
                break;
        }
    }
    if (changed) {
        focusTime_ = Time::unscaledTime();
        Commit(true);
    }
}

void InputCaret::PopulateMesh(UIMesh& mesh, const Rect& rect, const Color&) const {
    const InputField* f = field.get();
    const Text* t = f ? f->textComponent.get() : nullptr;
    if (!f || !t || !f->isFocused()) return;
    // The caret uses the field's colours and ignores the draw colour passed in, so the enclosing
    // fade has to be applied here.
    float alpha = FadeGroup::EffectiveAlpha(*gameObject());
    Vector2 a = t->CaretPosition(std::min(f->caret_, f->anchor_), rect);
    Vector2 b = t->CaretPosition(std::max(f->caret_, f->anchor_), rect);
    if (f->hasSelection()) {
        Color c = f->selectionColor;
        c.a *= alpha;
        mesh.AddQuad({a.x, a.y, b.x - a.x, t->lineHeight()}, c);
        return;
    }
    if (f->caretBlinkRate > 0) {
        float since = Time::unscaledTime() - f->focusTime_;
        // At a rate of 0.85 the caret shows for 0.85 seconds, hides until 1.7, then repeats.
        // Counting from focusTime_ makes each restart begin with it shown.
        if (std::fmod(since, f->caretBlinkRate * 2) >= f->caretBlinkRate) return;
    }
    Color c = f->caretColor;
    c.a *= alpha;
    Vector2 p = t->CaretPosition(f->caret_, rect);
    // The width grows with the font, 2 units at size 32, but never drops below 1.
    float w = std::max(1.0f, t->fontSize / 16);
    mesh.AddQuad({p.x, p.y, w, t->lineHeight()}, c);
}

}  // namespace engine
