// The dialogue box's reading aids. ReadingModes: auto-advance (a finished line goes on by
// itself after the "AutoAdvanceDelay" setting) and skip (lines already seen in any playthrough
// go by quickly; skip stops at choices and at new text), each switched by an on-screen toggle
// in the box, a key (A, S; Ctrl skips while held) and, for auto-advance, the settings.
// DialogReadingStyle: the comfort settings applied to the box live: text speed, three text
// sizes (the panel grows with the text, which rewraps), a high-contrast panel, the
// dyslexia-friendly font, and reduced motion for the letters (they fade in without moving).
// Both sit on the box's object beside DialogView and cost a few comparisons a frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"

namespace game {

class DialogView;
class DialogTextAnimator;

class ReadingModes : public engine::Component {
  public:
    // Seconds of game time between lines while skipping.
    static constexpr float kSkipStep = 0.08f;

    engine::Ref<engine::Toggle> autoToggle;
    engine::Ref<engine::Toggle> skipToggle;

    bool autoAdvance = false;
    float autoAdvanceDelay = 1.5f;
    bool skipping = false;
    // The line on screen was seen before it was shown this time.
    bool currentLineSeen = false;

    static void DescribeFields(engine::ComponentTypeBuilder<ReadingModes>& f);
    static ReadingModes* Instance() { return _instance.get(); }

    // Writes "AutoAdvance" and announces it (the settings and the toggle follow).
    void SetAutoAdvance(bool on);
    void SetSkipping(bool on);
    // From the dialogue box: a line is on screen now / choices are up.
    void OnLineShown(const std::string& speaker, const std::string& text);
    void OnChoicesShown();
    void OnPlayerPrefUpdated(EventMessage* message);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void ReadSettings();
    DialogView* view();
    void ShowToggles();

    engine::Ref<DialogView> view_;
    static inline engine::Ref<ReadingModes> _instance;
    float waited_ = 0;
    bool skipHeld_ = false;
};

class DialogReadingStyle : public engine::Component {
  public:
    // Text size per TextSize step, and the reveal's time per TextSpeed step (instant: none).
    static constexpr float kSizeScale[3] = {1.0f, 1.2f, 1.4f};
    static constexpr float kSpeedScale[4] = {1.8f, 1.0f, 0.45f, 0.0f};
    static constexpr const char* kDyslexiaFont = "OpenDyslexic";

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Graphic> panelImage;
    engine::Ref<engine::Text> mainText;
    engine::Ref<engine::Text> nameTagText;
    // What stands on the panel's top edge or above it (name tag, portrait, the reading
    // toggles, the choices): it rises as the panel grows.
    std::vector<engine::Ref<engine::GameObject>> risers;
    engine::Ref<DialogTextAnimator> textAnimator;
    engine::Color highContrastPanel{0, 0, 0, 1};
    engine::Color highContrastText{1, 1, 1, 1};

    static void DescribeFields(engine::ComponentTypeBuilder<DialogReadingStyle>& f);

    // Reads every reading setting and applies it to the box.
    void Apply();
    // The dyslexia-friendly font on a choice's label when it is chosen.
    void StyleChoiceLabel(engine::Text& label) const;
    void OnPlayerPrefUpdated(EventMessage* message);

    int sizeStep() const { return sizeStep_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void CaptureBase();

    bool captured_ = false;
    int sizeStep_ = 0;
    bool dyslexiaFont_ = false;
    float basePanelHeight_ = 0;
    std::vector<float> baseRiserY_;
    float baseFontSize_ = 0, baseNameFontSize_ = 0;
    std::string baseFont_, baseNameFont_;
    engine::Color basePanelColor_, baseTextColor_;
    float baseDuration_ = 0, baseLetterDelay_ = 0;
    engine::Vector3 baseStartOffset_, baseStartScale_{1, 1, 1};
};

}  // namespace game
