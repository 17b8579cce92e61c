// InputField: a one-line text box. A pointer down focuses it (and starts SDL text input, which
// shows the on-screen keyboard on touch devices); while focused, each frame's typed text is
// inserted at the caret (replacing the selection) and the editing keys apply: Backspace,
// Delete, Left / Right (with Shift: extend the selection), Home / End, Ctrl+A, Enter (submit)
// and Escape (stop editing). Focus ends on Enter, Escape, or a press on another object.
//
// Typed text is applied before the frame's editing keys. Text typed in the frame of the focusing
// press is not seen (the press is processed after that frame's updates).
#pragma once

#include <string>

#include "engine/core/type_registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
  public:
    // Shows the text; a child of the field in the usual layout.
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;
    // Code points; 0 = no limit.
    int characterLimit = 0;
    bool readOnly = false;
    Color caretColor{0.1f, 0.1f, 0.1f, 1};
    Color selectionColor{0.65f, 0.8f, 1, 0.6f};
    // Seconds per caret blink (0: always shown).
    float caretBlinkRate = 0.85f;

    UIEvent<const std::string&> onValueChanged;
    // Enter: onSubmit, then onEndEdit.
    UIEvent<const std::string&> onSubmit;
    UIEvent<const std::string&> onEndEdit;

    static void DescribeFields(ComponentTypeBuilder<InputField>& f);

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit), moves the caret to the end, notifies onValueChanged
    // when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Code point indices; the selection runs between the anchor and the caret.
    int caretPosition() const { return caret_; }
    int selectionAnchor() const { return anchor_; }
    void SetCaretPosition(int index, bool extendSelection = false);
    void SelectAll();
    bool hasSelection() const { return caret_ != anchor_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData&) override {}
    void OnSubmit() override { ActivateInputField(); }

    // The serialised start text.
    std::string initialText;

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    friend class InputCaret;
    void Insert(std::u32string_view s);
    void DeleteSelection();
    void Commit(bool notify);
    void EnsureCaret();

    std::string text_;
    std::u32string chars_;
    int caret_ = 0;
    int anchor_ = 0;
    bool focused_ = false;
    float focusTime_ = 0;
    Ref<GameObject> caretObject_;
};

// Draws an input field's caret and selection over its text (created by the field).
class InputCaret : public Graphic {
  public:
    Ref<InputField> field;
    InputCaret() { raycastTarget = false; }
    void PopulateMesh(UIMesh& mesh, const Rect& rect, const Color& drawColor) const override;
};

}  // namespace engine
