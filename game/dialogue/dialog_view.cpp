/*
 * Runs the dialogue box: it shows a line, reveals its letters, and passes the player's taps on to
 * the story. UpdateDialog is the way in; it opens the box first if it is hidden, then fills the
 * labels and starts WriteText, which plays the reveal. While textAnimating is set a tap only
 * completes the reveal; after that it asks StoryManager to continue. Whether taps count is held in
 * the fullscreen button's interactable flag, which the fades switch off and on. The awaiting flags
 * say which kind of choice is pending, and travel through GetState and LoadState with the current
 * line.
 */
#include "game/dialogue/dialog_view.h"

#include "engine/services/log.h"
#include "engine/services/player_prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/key_navigation.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/core/settings_keys.h"
#include "game/dialogue/reading_aids.h"
#include "game/dialogue/tap_target_button.h"
#include "game/input/mobile_input.h"
#include "game/input/pick_keys.h"
#include "game/inventory/inventory_screen.h"
#include "game/stage/stage_manager.h"
#include "game/story/story_manager.h"
#include "game/story/story_text.h"

namespace game {

namespace {

// The stage's characters fade with the box; without a stage there is nothing to wait for.
void FadeStageCharacters(bool in, float duration, std::function<void()> done) {
    StageManager* stage = StageManager::Instance();
    if (!stage) {
        // Here done runs before the function returns, so callers must have finished their own
        // setup before calling.
        if (done) done();
        return;
    }
    if (in)
        stage->FadeInCharacters(duration, std::move(done));
    else
        stage->FadeOutCharacters(duration, std::move(done));
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void DialogView::DescribeFields(engine::ComponentTypeBuilder<DialogView>& f) {
    f.Field("fullscreenSkipButton", &DialogView::fullscreenSkipButton)
        .Field("canvasGroup", &DialogView::canvasGroup)
        .Field("mcPortrait", &DialogView::mcPortrait)
        .Field("nameTagRoot", &DialogView::nameTagRoot)
        .Field("nameTagText", &DialogView::nameTagText)
        .Field("choicesRoot", &DialogView::choicesRoot)
        .Field("choicesCanvasGroup", &DialogView::choicesCanvasGroup)
        .Field("inventoryChoiceSprite", &DialogView::inventoryChoiceSprite)
        .Field("tooManyChoicesView", &DialogView::tooManyChoicesView)
        .Field("mainText", &DialogView::mainText)
        .Field("textAnimator", &DialogView::textAnimator)
        .Field("nextArrow", &DialogView::nextArrow)
        .Field("choiceTemplate", &DialogView::choiceTemplate);
}

// --- lifecycle ---

void DialogView::Awake() {
    _instance = this;
    DialogPort::Install(this);
    // The choice list and the grid are menus while they show: the arrows and Tab pick a
    // choice, Enter takes it (the number keys work besides).
    if (engine::FadeGroup* list = choicesCanvasGroup.get())
        engine::KeyNavigationScope::Ensure(*list->gameObject());
    if (TooManyChoices* grid = tooManyChoicesView.get())
        engine::KeyNavigationScope::Ensure(*grid->gameObject());
    ClearChoices();
}

void DialogView::Start() {
    if (engine::Button* button = fullscreenSkipButton.get()) {
        // The button may outlive this view, so the listener checks its Ref at each click.
        engine::Ref<DialogView> self(this);
        button->onClick.AddListener([self] {
            if (DialogView* view = self.get()) view->OnClickContinue();
        });
    } else {
        engine::Log::Error("DialogView on \"" + name() + "\": no fullscreenSkipButton to tap");
    }
    // The box starts hidden; the first line opens it.
    gameObject()->SetActive(false);
}

void DialogView::OnEnable() {
    EventManager::StartListening(events::PlayerPrefUpdated,
                                 EventListener::Of<&DialogView::OnPlayerPrefUpdated>(this));
    // The listener is off while the box is hidden, so a setting changed in that time is picked up
    // here, when the box shows again.
    ReadTextAnimationSetting();
}

void DialogView::OnDisable() {
    EventManager::StopListening(events::PlayerPrefUpdated,
                                EventListener::Of<&DialogView::OnPlayerPrefUpdated>(this));
}

void DialogView::OnDestroy() {
    // Clears the shared pointer only if it is still this view; a newer view that has taken over in
    // its Awake stays installed.
    if (_instance.get() == this) _instance = nullptr;
    DialogPort::Remove(this);
}

// The reveal plays only if both settings allow it. A missing animation setting counts as 1, that
// is, on.
void DialogView::ReadTextAnimationSetting() {
    // "TextSpeed" at its instant step shows lines whole, as the reveal switched off does.
    textAnimationEnabled = engine::PlayerPrefs::GetInt(kTextAnimationSetting, 1) > 0 &&
                           int(settings::Read(settings::TextSpeed)) != settings::kTextSpeedInstant;
}

void DialogView::OnPlayerPrefUpdated(EventMessage* message) {
    const auto key = MessageGet<std::string>(message, keys::PlayerPrefKey);
    if (key == kTextAnimationSetting || key == settings::TextSpeed) ReadTextAnimationSetting();
}

void DialogView::Update() {
    // A frame whose key took a choice ends here, so the same frame's Space is not also read as a
    // tap.
    if (TakeChoiceByKey()) return;
    // The Space key as a tap, read only from the emulated input. Its release taps only when its
    // press was made on what shows now (this line, or this reveal) while taps were on, and taps
    // stayed on while it was held: a press meant for what came before (the last line, a choice,
    // a screen that has just closed) does not dismiss this line unread. While choices are up the
    // tap target is hidden and Space does nothing.
    engine::Button* button = fullscreenSkipButton.get();
    GameFlow* game = GameFlow::Current();
    // Taps count only with the target showing and enabled, and with the game, if there is one,
    // letting the story advance.
    const bool takesTaps = button && button->gameObject()->activeInHierarchy() &&
                           clickInputEnabled() && (!game || game->CanAdvanceStory());
    // The press is recorded before the release is read, so a quick tap with both in one frame
    // still counts. In between, a single frame without taps drops the press for good.
    if (MobileInput::GetKeyDown(KeyCode::Space)) spacePressedHere_ = takesTaps;
    if (!takesTaps) spacePressedHere_ = false;
    if (!MobileInput::GetKeyUp(KeyCode::Space)) return;
    const bool tap = spacePressedHere_;
    // Cleared before the tap is carried out, so one press gives at most one tap.
    spacePressedHere_ = false;
    if (tap) OnClickContinue();
}

// Drops a half-made tap from both sources, the Space key and the pointer on the tap target. Called
// whenever what the player is looking at changes, so that a release does not act on something
// newer than its press.
void DialogView::ForgetPendingPress() {
    spacePressedHere_ = false;
    if (auto* target = dynamic_cast<TapTargetButton*>(fullscreenSkipButton.get()))
        target->ForgetPress();
}

// Returns true only if a choice was pressed. The key's index counts from 0 in the order the
// children are found, so with three choices showing, index 3 is refused.
bool DialogView::TakeChoiceByKey() {
    const int index = pick_keys::Pressed();
    if (index < 0) return false;
    if (GameFlow* game = GameFlow::Current(); game && !game->CanAdvanceStory()) return false;
    std::vector<DialogChoiceButton*> buttons;
    if (engine::VerticalLayoutGroup* root = choicesRoot.get();
        root && root->gameObject()->activeInHierarchy())
        buttons = root->GetComponentsInChildren<DialogChoiceButton>();
    // The grid is searched only when the list gave no buttons, so a number never refers to both at
    // once.
    if (TooManyChoices* grid = tooManyChoicesView.get();
        buttons.empty() && grid && grid->gameObject()->activeInHierarchy())
        buttons = grid->GetComponentsInChildren<DialogChoiceButton>();
    if (index >= static_cast<int>(buttons.size())) return false;
    engine::Button* choice = buttons[index]->_button.get();
    if (!choice || !choice->IsInteractable()) return false;
    choice->Press();
    return true;
}

// --- taps ---

void DialogView::OnClickContinue() {
    // Checked here as well as in Update, because pointer clicks and TouchContinue arrive without
    // passing through Update.
    if (GameFlow* game = GameFlow::Current(); game && !game->CanAdvanceStory()) return;
    // The tutorial's line stays until the player has opened and closed the inventory.
    if (InventoryScreen* inventory = InventoryScreen::Instance();
        inventory && inventory->inventoryTutorial && !textAnimating)
        return;
    if (!textAnimating) {
        if (StoryManager* story = StoryManager::Instance()) story->Continue();
        return;
    }
    // The reveal jumps to its end; the next tap continues.
    skipCalled = true;
    // Sets the animator's flag under the same condition as its Skip: only during a running reveal,
    // since a stale flag would complete the next line at once.
    if (DialogTextAnimator* animator = textAnimator.get();
        animator && animator->animating && !animator->skipCalled)
        animator->skipCalled = true;
}

// Tells whether a line, rather than choices or a hidden box, is in front of the player; the tap
// target is hidden while choices are up. Taps may still be disabled, which CanContinueNow checks
// in addition.
bool DialogView::LineIsUp() const {
    engine::Button* button = fullscreenSkipButton.get();
    if (!gameObject()->activeInHierarchy() || !button || !button->gameObject()->activeInHierarchy())
        return false;
    GameFlow* game = GameFlow::Current();
    return !game || game->CanAdvanceStory();
}

// Does not look at textAnimating, so it can be true in the middle of a reveal. The inventory
// tutorial blocks it in either case, whereas OnClickContinue still lets a tap complete the
// tutorial line's reveal.
bool DialogView::CanContinueNow() const {
    if (!LineIsUp() || !clickInputEnabled()) return false;
    InventoryScreen* inventory = InventoryScreen::Instance();
    return !(inventory && inventory->inventoryTutorial);
}

// Goes straight to the next line, where OnClickContinue would spend the first call on completing
// the reveal.
void DialogView::ContinueNow() {
    if (!CanContinueNow()) return;
    if (StoryManager* story = StoryManager::Instance()) story->Continue();
}

void DialogView::TouchContinue() {
    if (fullscreenSkipButton && clickInputEnabled()) OnClickContinue();
}

// The arrow follows the flag, as it tells the player that a tap will be taken. Switching off also
// forgets a held press, which would otherwise fire if taps came back before its release.
void DialogView::ToggleClickInput(bool flag) {
    if (engine::Button* button = fullscreenSkipButton.get()) button->interactable = flag;
    if (!flag) ForgetPendingPress();
    SetActive(nextArrow, flag);
}

bool DialogView::clickInputEnabled() const {
    engine::Button* button = fullscreenSkipButton.get();
    return button && button->IsInteractable();
}

// --- lines ---

void DialogView::UpdateDialog(const std::string& text) {
    UpdateDialog("", text);
}

void DialogView::UpdateDialog(const std::string& speaker, const std::string& text) {
    ClearChoices();
    if (gameObject()->activeInHierarchy()) {
        OnDialogReadyToUpdate(speaker, text);
        StartWriteText();
    } else {
        engine::Ref<DialogView> self(this);
        // The speaker and text are captured by value, because the callback may run only after the
        // fades, when the caller's strings can be gone.
        Open([self, speaker, text] {
            DialogView* view = self.get();
            // Closed again before it finished opening (the conversation ended): no line.
            if (!view || !view->gameObject()->activeInHierarchy()) return;
            view->OnDialogReadyToUpdate(speaker, text);
            view->StartWriteText();
        });
    }
    // Known at once, also while the box is still fading in (a save taken now keeps it).
    currentDialog = text;
    currentSpeaker = speaker;
    if (ReadingModes* modes = gameObject()->GetComponent<ReadingModes>())
        modes->OnLineShown(speaker, text);
}

// Fills the box for a line without starting its reveal; StartWriteText must follow. It hides the
// arrow that FadeIn's ToggleClickInput(true) has just shown.
void DialogView::OnDialogReadyToUpdate(const std::string& speaker, const std::string& text) {
    // An empty speaker and kNamelessSpeaker in any case both hide the name tag. The player and
    // train speakers below are compared exactly.
    const bool noNameTag = speaker.empty() || story_text::ToLower(speaker) == kNamelessSpeaker;
    SetActive(nameTagRoot, !noNameTag);
    if (!noNameTag) {
        if (engine::Text* tag = nameTagText.get()) {
            StoryManager* story = StoryManager::Instance();
            // The player's lines carry a fixed speaker id, which is replaced by the chosen name;
            // without a story the id itself is shown.
            tag->text = speaker == kPlayerSpeaker && story ? story->GetPlayerName() : speaker;
        }
    }
    SetActive(mcPortrait, speaker == kPlayerSpeaker);
    if (engine::Button* button = fullscreenSkipButton.get()) button->gameObject()->SetActive(true);
    SetActive(nextArrow, false);
    // A press held from before this line is not a tap on it.
    ForgetPendingPress();

    std::string shown = text;
    // Only the shown copy gets the font tags. UpdateDialog keeps the plain text in currentDialog,
    // so a line restored from a save is not wrapped twice.
    if (speaker == kTrainSpeaker) shown = kTrainFontOpen + shown + kTrainFontClose;
    // The whole line at once; the reveal moves its letters in.
    if (engine::Text* label = mainText.get()) label->text = shown;
}

// Starts the reveal of the text already in the label, so it must come after OnDialogReadyToUpdate.
void DialogView::StartWriteText() {
    // A line replacing one still being revealed stops that reveal (its animation runs inside
    // the old WriteText) and takes over the animator.
    StopSequence(writeText_);
    if (DialogTextAnimator* animator = textAnimator.get()) {
        // The stopped sequence never reached its own cleanup, so its flags are reset here. A
        // skipCalled left from the old line would show the new one whole in its first frame.
        animator->animating = false;
        animator->skipCalled = false;
    }
    writeText_ = StartSequence(WriteText());
}

// Owns textAnimating, which decides what a tap means. With the reveal off, or without an animator,
// it runs to its end without waiting, so the line can be tapped past at once.
engine::Sequence DialogView::WriteText() {
    textAnimating = true;
    SetActive(nextArrow, false);
    if (textAnimationEnabled) {
        if (DialogTextAnimator* animator = textAnimator.get())
            co_await animator->AnimateTextSequence();
    }
    textAnimating = false;
    skipCalled = false;
    // A press made to skip the reveal that has ended by itself does not go on past the line
    // just completed.
    ForgetPendingPress();
    // The arrow stays hidden if taps were switched off in the meantime.
    SetActive(nextArrow, clickInputEnabled());
}

// --- the box ---

void DialogView::Open(std::function<void()> OnComplete) {
    // An open box returns without calling OnComplete, so a caller with a line to show must test
    // for that first, as UpdateDialog does.
    if (gameObject()->activeInHierarchy()) return;
    gameObject()->SetActive(true);
    ToggleClickInput(false);
    // Empties currentDialog, which is why UpdateDialog records its line only after Open has
    // returned.
    ClearDialog();
    if (GameFlow* game = GameFlow::Current()) game->StartingConversation();
    FadeIn(0.25f, std::move(OnComplete));
}

void DialogView::Close() {
    // A box already closed does nothing, so EndingConversation is reported once for each close.
    if (!gameObject()->activeInHierarchy()) return;
    if (GameFlow* game = GameFlow::Current()) game->EndingConversation();
    ClearDialog();
    gameObject()->SetActive(false);
}

void DialogView::ClearDialog() {
    if (engine::Text* label = mainText.get()) label->text.clear();
    currentDialog.clear();
    ForgetPendingPress();
    SetActive(nameTagRoot, false);
    SetActive(nextArrow, false);
    SetActive(mcPortrait, false);
}

// Fades in the box and then the characters, with taps off until both are done. Without a canvas
// group or with a duration of 0 the box needs no fade, and the characters are brought in with
// duration 0.
void DialogView::FadeIn(float duration, std::function<void()> onComplete) {
    duration = settings::FadeDuration(duration);  // shorter with "ReducedMotion"
    ToggleClickInput(false);
    engine::Ref<DialogView> self(this);
    auto readyToContinue = [self, onComplete = std::move(onComplete)] {
        // Taps go on before onComplete, because the line it starts may finish at once and
        // WriteText shows the arrow only if taps are enabled.
        if (DialogView* view = self.get()) view->ToggleClickInput(true);
        if (onComplete) onComplete();
    };
    engine::FadeGroup* group = canvasGroup.get();
    // A fade still running on the group would go on writing alpha against the new one.
    if (group) engine::TweenManager::Instance().KillTarget(group);
    if (duration > 0 && group) {
        group->alpha = 0;
        engine::DoFade(group, 1, duration).OnComplete([self, readyToContinue] {
            if (self) FadeStageCharacters(true, 0.25f, readyToContinue);
        });
    } else {
        FadeStageCharacters(true, 0, readyToContinue);
        if (group) group->alpha = 1;
    }
}

// Fades in the reverse order of FadeIn: the characters go first, and the box starts its own fade
// when they are done. The object stays active with alpha 0 and taps off; only Close deactivates
// it.
void DialogView::FadeOut(float duration, bool clearDialog) {
    duration = settings::FadeDuration(duration);
    engine::FadeGroup* group = canvasGroup.get();
    if (group) engine::TweenManager::Instance().KillTarget(group);
    if (duration > 0) {
        ToggleClickInput(false);
        // The group is held through a Ref, as it may be destroyed while the characters are still
        // fading.
        engine::Ref<engine::FadeGroup> fading(group);
        FadeStageCharacters(false, 0.25f, [fading, duration] {
            if (engine::FadeGroup* g = fading.get()) engine::DoFade(g, 0, duration);
        });
    } else {
        FadeStageCharacters(false, 0, nullptr);
        if (group) group->alpha = 0;
        ToggleClickInput(false);
    }
    if (clearDialog) ClearDialog();
}

// An empty line still goes through UpdateDialog, so it opens a hidden box, with no name tag and no
// text.
void DialogView::OpenEmptyDialog() {
    UpdateDialog("");
}

void DialogView::RefreshView() {
    ClearChoices();
}

// --- saving ---

DialogView::DialogState DialogView::GetState() const {
    DialogState state;
    state.awaitingTooManyChoices = awaitingTooManyChoices;
    state.awaitingArcadeChoices = awaitingArcadeChoices;
    state.awaitingWhoDunnitChoices = awaitingWhoDunnitChoices;
    state.awaitingLibraryChoices = awaitingLibraryChoices;
    state.isShowingBespokeChoices = isShowingBespokeChoices;
    state.currentSpeaker = currentSpeaker;
    state.currentDialog = currentDialog;
    return state;
}

// Restores a saved box. The line goes up only in a conversation; choices come back if the flag
// says so or the story has some pending.
void DialogView::LoadState(const DialogState& state, bool inConversation) {
    // Comes before the flags are overwritten, because the flags of the state being left decide
    // which choice screens must be hidden.
    ResetAndClearChoices();
    awaitingTooManyChoices = state.awaitingTooManyChoices;
    awaitingArcadeChoices = state.awaitingArcadeChoices;
    awaitingWhoDunnitChoices = state.awaitingWhoDunnitChoices;
    awaitingLibraryChoices = state.awaitingLibraryChoices;
    isShowingBespokeChoices = state.isShowingBespokeChoices;
    if (inConversation)
        UpdateDialog(state.currentSpeaker.value_or(""), state.currentDialog.value_or(""));
    StoryManager* story = StoryManager::Instance();
    // Ordinary choices are asked of the story itself rather than read from the saved record, so
    // the story must be restored before this call.
    const bool storyHasChoices =
        story && story->story() && !story->story()->currentChoices().empty();
    if (isShowingBespokeChoices || storyHasChoices) {
        // Comes after UpdateDialog, which clears choices and would remove the ones shown here.
        // Taps are off so that a tap cannot go past the choice.
        ToggleClickInput(false);
        ShowChoices();
        return;
    }
    if (inConversation) ToggleClickInput(true);
}

// A bespoke screen is hidden only if its flag is set and the screen exists. Name entry is closed
// if either its flag or its screen is present.
void DialogView::ResetAndClearChoices() {
    ClearChoices();
    if (awaitingWhoDunnitChoices && whoDunnitScreenChoices) HideWhoDunnitScreenChoices();
    if (awaitingLibraryChoices && libraryMapScreenChoices) HideLibraryMapScreenChoices();
    if (awaitingArcadeChoices && arcadeScreenChoices) HideArcadeScreenChoices();
    if (awaitingNameEntry || nameInputScreen) CloseNameEntry();
}

void DialogView::ResetState() {
    // Must run before the flags are cleared below: with them already false, the special choice
    // screens would be left standing.
    ResetAndClearChoices();
    textAnimating = false;
    timeBetweenCharacters = 0.03f;
    skipCalled = false;
    awaitingTooManyChoices = false;
    awaitingArcadeChoices = false;
    awaitingWhoDunnitChoices = false;
    awaitingLibraryChoices = false;
    awaitingNameEntry = false;
    isShowingBespokeChoices = false;
}

}  // namespace game
