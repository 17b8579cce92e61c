#include "game/dialogue/reading_aids.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/services/application.h"
#include "engine/services/player_prefs.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/core/settings_keys.h"
#include "game/dialogue/dialog_view.h"
#include "game/dialogue/seen_lines.h"
#include "game/dialogue/text_animators.h"
#include "game/story/story_manager.h"

namespace game {

namespace {

bool IsKey(EventMessage* message, std::string_view key) {
    return MessageGet<std::string>(message, keys::PlayerPrefKey) == key;
}

int Step(std::string_view key, int steps) {
    return std::clamp(int(settings::Read(key)), 0, steps - 1);
}

}  // namespace

// --- ReadingModes ---

void ReadingModes::DescribeFields(engine::ComponentTypeBuilder<ReadingModes>& f) {
    f.Field("autoToggle", &ReadingModes::autoToggle).Field("skipToggle", &ReadingModes::skipToggle);
}

void ReadingModes::Awake() {
    _instance = this;
    engine::Ref<ReadingModes> self(this);
    if (engine::Toggle* toggle = autoToggle.get())
        toggle->onValueChanged.AddListener([self](bool on) {
            if (ReadingModes* modes = self.get()) modes->SetAutoAdvance(on);
        });
    if (engine::Toggle* toggle = skipToggle.get())
        toggle->onValueChanged.AddListener([self](bool on) {
            if (ReadingModes* modes = self.get()) modes->SetSkipping(on);
        });
    // What was marked since the last write is not lost when the game ends or is sent to the
    // background (where the system may kill it without another frame).
    engine::Application::AddQuittingHandler([] { SeenLines::Instance().Flush(); });
    engine::Application::AddBackgroundHandler([] { SeenLines::Instance().Flush(); });
    ReadSettings();
}

void ReadingModes::OnEnable() {
    EventManager::StartListening(events::PlayerPrefUpdated,
                                 EventListener::Of<&ReadingModes::OnPlayerPrefUpdated>(this));
    ReadSettings();
}

void ReadingModes::OnDisable() {
    EventManager::StopListening(events::PlayerPrefUpdated,
                                EventListener::Of<&ReadingModes::OnPlayerPrefUpdated>(this));
    // The box closes between conversations: skipping ends with the conversation.
    SetSkipping(false);
    waited_ = 0;
}

void ReadingModes::OnDestroy() {
    if (_instance.get() == this) _instance = nullptr;
    SeenLines::Instance().Flush();
}

void ReadingModes::ReadSettings() {
    autoAdvance = settings::Read(settings::AutoAdvance) > 0;
    autoAdvanceDelay = std::max(0.0f, settings::Read(settings::AutoAdvanceDelay));
    ShowToggles();
}

void ReadingModes::OnPlayerPrefUpdated(EventMessage* message) {
    if (IsKey(message, settings::AutoAdvance) || IsKey(message, settings::AutoAdvanceDelay))
        ReadSettings();
}

void ReadingModes::ShowToggles() {
    if (engine::Toggle* toggle = autoToggle.get()) toggle->SetIsOnWithoutNotify(autoAdvance);
    if (engine::Toggle* toggle = skipToggle.get()) toggle->SetIsOnWithoutNotify(skipping);
}

void ReadingModes::SetAutoAdvance(bool on) {
    engine::PlayerPrefs::SetInt(settings::AutoAdvance, on ? 1 : 0);
    EventManager::TriggerEvent(events::PlayerPrefUpdated,
                               EventMessage{{keys::PlayerPrefKey, std::string(settings::AutoAdvance)}});
    // Without a listener (disabled) the value is still taken.
    autoAdvance = on;
    waited_ = 0;
    ShowToggles();
}

void ReadingModes::SetSkipping(bool on) {
    if (skipping != on) waited_ = 0;
    skipping = on;
    ShowToggles();
}

DialogView* ReadingModes::view() {
    if (!view_) view_ = gameObject()->GetComponent<DialogView>();
    return view_.get();
}

void ReadingModes::OnLineShown(const std::string& speaker, const std::string& text) {
    StoryManager* story = StoryManager::Instance();
    const std::uint64_t key =
        SeenLines::Key(story ? story->linePath() : std::string(), speaker, text);
    currentLineSeen = !SeenLines::Instance().Mark(key);
    waited_ = 0;
}

void ReadingModes::OnChoicesShown() {
    SetSkipping(false);
    waited_ = 0;
}

void ReadingModes::Update() {
    DialogView* box = view();
    if (!box) return;
    SeenLines::Instance().FlushIfDue(engine::Time::unscaledTimeAsDouble());

    // Keys only while a line is up (never over choices, the name entry or an overlay) and no
    // text is being typed.
    const bool lineUp = box->LineIsUp() && !engine::Input::textInputActive();
    if (lineUp) {
        if (engine::Input::GetKeyDown(engine::Key::A)) SetAutoAdvance(!autoAdvance);
        if (engine::Input::GetKeyDown(engine::Key::S)) SetSkipping(!skipping);
        const bool held = engine::Input::GetKey(engine::Key::LeftCtrl) ||
                          engine::Input::GetKey(engine::Key::RightCtrl);
        if (held != skipHeld_) SetSkipping(held);
        skipHeld_ = held;
    }

    if (!box->CanContinueNow()) {
        waited_ = 0;
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (skipping) {
        if (!currentLineSeen) {
            SetSkipping(false);  // new text: the player reads it
        } else {
            waited_ += dt;
            if (waited_ >= kSkipStep) {
                waited_ = 0;
                box->ContinueNow();
            }
            return;
        }
    }
    if (autoAdvance && !box->textAnimating) {
        waited_ += dt;
        if (waited_ >= autoAdvanceDelay) {
            waited_ = 0;
            box->OnClickContinue();
        }
    } else {
        waited_ = 0;
    }
}

// --- DialogReadingStyle ---

void DialogReadingStyle::DescribeFields(engine::ComponentTypeBuilder<DialogReadingStyle>& f) {
    f.Field("panel", &DialogReadingStyle::panel)
        .Field("panelImage", &DialogReadingStyle::panelImage)
        .Field("mainText", &DialogReadingStyle::mainText)
        .Field("nameTagText", &DialogReadingStyle::nameTagText)
        .Field("risers", &DialogReadingStyle::risers)
        .Field("textAnimator", &DialogReadingStyle::textAnimator)
        .Field("highContrastPanel", &DialogReadingStyle::highContrastPanel)
        .Field("highContrastText", &DialogReadingStyle::highContrastText);
}

void DialogReadingStyle::CaptureBase() {
    if (captured_) return;
    captured_ = true;
    if (engine::GameObject* p = panel.get(); p && p->rectTransform())
        basePanelHeight_ = p->rectTransform()->sizeDelta.y;
    for (const engine::Ref<engine::GameObject>& riser : risers) {
        engine::GameObject* o = riser.get();
        baseRiserY_.push_back(o && o->rectTransform() ? o->rectTransform()->anchoredPosition.y : 0);
    }
    if (engine::Text* t = mainText.get()) {
        baseFontSize_ = t->fontSize;
        baseFont_ = t->font;
        baseTextColor_ = t->color;
    }
    if (engine::Text* t = nameTagText.get()) {
        baseNameFontSize_ = t->fontSize;
        baseNameFont_ = t->font;
    }
    if (engine::Graphic* g = panelImage.get()) basePanelColor_ = g->color;
    if (DialogTextAnimator* a = textAnimator.get()) {
        baseDuration_ = a->duration;
        baseLetterDelay_ = a->letterDelay;
        baseStartOffset_ = a->startOffset;
        baseStartScale_ = a->startScale;
    }
}

void DialogReadingStyle::Awake() {
    Apply();
}

void DialogReadingStyle::OnEnable() {
    EventManager::StartListening(events::PlayerPrefUpdated,
                                 EventListener::Of<&DialogReadingStyle::OnPlayerPrefUpdated>(this));
    Apply();
}

void DialogReadingStyle::OnDisable() {
    EventManager::StopListening(events::PlayerPrefUpdated,
                                EventListener::Of<&DialogReadingStyle::OnPlayerPrefUpdated>(this));
}

void DialogReadingStyle::OnPlayerPrefUpdated(EventMessage* message) {
    if (IsKey(message, settings::TextSpeed) || IsKey(message, settings::TextSize) ||
        IsKey(message, settings::HighContrastDialog) || IsKey(message, settings::DyslexiaFont) ||
        IsKey(message, settings::ReducedMotion))
        Apply();
}

void DialogReadingStyle::Apply() {
    CaptureBase();
    sizeStep_ = Step(settings::TextSize, settings::kTextSizeSteps);
    const float scale = kSizeScale[sizeStep_];
    const bool contrast = settings::Read(settings::HighContrastDialog) > 0;
    dyslexiaFont_ = settings::Read(settings::DyslexiaFont) > 0;
    const bool reduced = settings::ReducedMotionOn();
    const int speed = Step(settings::TextSpeed, settings::kTextSpeedSteps);

    // The panel grows upwards from its bottom edge; what stands on it rises by as much.
    const float grow = basePanelHeight_ * (scale - 1);
    if (engine::GameObject* p = panel.get(); p && p->rectTransform())
        p->rectTransform()->sizeDelta.y = basePanelHeight_ + grow;
    for (size_t i = 0; i < risers.size() && i < baseRiserY_.size(); ++i)
        if (engine::GameObject* o = risers[i].get(); o && o->rectTransform())
            o->rectTransform()->anchoredPosition.y = baseRiserY_[i] + grow;
    if (engine::Text* t = mainText.get()) {
        t->fontSize = baseFontSize_ * scale;
        t->font = dyslexiaFont_ ? kDyslexiaFont : baseFont_;
        t->color = contrast ? highContrastText : baseTextColor_;
    }
    if (engine::Text* t = nameTagText.get()) t->font = dyslexiaFont_ ? kDyslexiaFont : baseNameFont_;
    if (engine::Graphic* g = panelImage.get()) g->color = contrast ? highContrastPanel : basePanelColor_;
    if (DialogTextAnimator* a = textAnimator.get()) {
        // Instant text is the dialogue box's own switch (no reveal); a zero would stall here.
        const float time = speed == settings::kTextSpeedInstant ? 1.0f : kSpeedScale[speed];
        a->duration = baseDuration_ * time;
        a->letterDelay = baseLetterDelay_ * time;
        a->startOffset = reduced ? engine::Vector3{} : baseStartOffset_;
        a->startScale = reduced ? engine::Vector3{1, 1, 1} : baseStartScale_;
    }
}

void DialogReadingStyle::StyleChoiceLabel(engine::Text& label) const {
    // The font only: a choice's button keeps its height, so its label keeps its size.
    if (dyslexiaFont_) label.font = kDyslexiaFont;
}

}  // namespace game
