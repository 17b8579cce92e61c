// DialogView: the dialogue box. Owns the name tag, the player character's portrait, the line
// and its per-letter reveal, the next arrow and the full-screen tap target (the click input);
// decides whether a tap skips the reveal or continues the story; opens, closes and fades the box
// (with the stage's characters); saves and restores what it shows. It also presents the story's
// choices: a list of buttons, the grid (TooManyChoices), or one of the four special choice
// screens loaded as templates by key (dialog_view_choices.cpp). It is the story's dialogue port
// from Awake to OnDestroy: the box hides itself (its object inactive) between conversations and
// must still take the line that opens it, so the port outlives enable and disable here.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"
#include "engine/platform/sprite.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/assets/asset_load_handle.h"
#include "game/core/event_manager.h"
#include "game/dialogue/dialog_choice_button.h"
#include "game/dialogue/dialog_state.h"
#include "game/dialogue/text_animators.h"
#include "game/dialogue/too_many_choices.h"
#include "game/story/dialog_port.h"
#include "ink/story.h"

namespace game {

class DialogView : public engine::Component, public DialogPort {
  public:
    using DialogState = DialogViewDialogState;
    using ScreenHandle = std::shared_ptr<AssetLoadHandleOf<engine::ObjectTemplate>>;

    // Speaker keys with a meaning of their own (compared exactly; "namelessmc" lower-cased).
    static constexpr const char* kPlayerSpeaker = "Pellam";
    static constexpr const char* kNamelessSpeaker = "namelessmc";
    static constexpr const char* kTrainSpeaker = "Train";
    static constexpr const char* kTrainFontOpen = "<font=\"ShareTechMono-Regular SDF\">";
    static constexpr const char* kTrainFontClose = "</font>";
    static constexpr const char* kTextAnimationSetting = "TextAnimation";
    static constexpr const char* kInventoryChoiceMarker = ">>>>InventoryChoice";
    // Asset keys of the special choice screens.
    static constexpr const char* kArcadeScreenKey = "ArcadeScreenChoices";
    static constexpr const char* kNameEntryKey = "NameEntryInput";
    static constexpr const char* kWhoDunnitScreenKey = "WhoDunnitScreenChoices";
    static constexpr const char* kLibraryMapScreenKey = "LibraryMapScreenChoices";

    // --- scene references ---
    engine::Ref<engine::Button> fullscreenSkipButton;
    engine::Ref<engine::FadeGroup> canvasGroup;
    engine::Ref<engine::GameObject> mcPortrait;
    engine::Ref<engine::GameObject> nameTagRoot;
    engine::Ref<engine::Text> nameTagText;
    engine::Ref<engine::VerticalLayoutGroup> choicesRoot;
    engine::Ref<engine::FadeGroup> choicesCanvasGroup;
    std::shared_ptr<engine::Sprite> inventoryChoiceSprite;  // scene data only
    engine::Ref<TooManyChoices> tooManyChoicesView;
    engine::Ref<engine::Text> mainText;
    engine::Ref<DialogTextAnimator> textAnimator;
    engine::Ref<engine::GameObject> nextArrow;
    // The choice button (a template whose root has a DialogChoiceButton).
    std::shared_ptr<engine::ObjectTemplate> choiceTemplate;

    // --- state ---
    std::string currentDialog;
    std::string currentSpeaker;
    bool textAnimationEnabled = true;
    bool textAnimating = false;
    float timeBetweenCharacters = 0.03f;  // reset by ResetState; nothing reads it
    bool skipCalled = false;
    bool awaitingTooManyChoices = false;
    bool awaitingArcadeChoices = false;
    bool awaitingWhoDunnitChoices = false;
    bool awaitingLibraryChoices = false;
    bool awaitingNameEntry = false;
    bool isShowingBespokeChoices = false;
    ScreenHandle ArcadeScreenAsynchOperationHandle;
    engine::Ref<engine::GameObject> arcadeScreenChoices;
    ScreenHandle NameInputScreenAsynchOperationHandle;
    engine::Ref<engine::GameObject> nameInputScreen;
    ScreenHandle WhoDunnitScreenAsynchOperationHandle;
    engine::Ref<engine::GameObject> whoDunnitScreenChoices;
    ScreenHandle LibraryMapScreenAsynchOperationHandle;
    engine::Ref<engine::GameObject> libraryMapScreenChoices;

    static void DescribeFields(engine::ComponentTypeBuilder<DialogView>& f);

    static DialogView* Instance() { return _instance.get(); }

    // --- lines ---
    void UpdateDialog(const std::string& text) override;
    void UpdateDialog(const std::string& speaker, const std::string& text) override;
    void OnDialogReadyToUpdate(const std::string& speaker, const std::string& text);
    engine::Sequence WriteText();
    void OnClickContinue();
    void TouchContinue();
    void ToggleClickInput(bool flag) override;
    // Whether the tap target takes taps now.
    bool clickInputEnabled() const;
    // A line is up to read: the box is open, no choices are up and neither a hold nor an
    // overlay screen keeps the story (the reading aids' keys work then).
    bool LineIsUp() const;
    // A tap would move the story on now (or finish the reveal): LineIsUp, taps on, and not the
    // inventory tutorial's line.
    bool CanContinueNow() const;
    // Goes on to the next line at once, the reveal of this one cut short (skip).
    void ContinueNow();

    // --- the box ---
    void Open(std::function<void()> OnComplete);
    void Close() override;
    void FadeIn(float duration, std::function<void()> onComplete) override;
    void FadeOut(float duration, bool clearDialog) override;
    void ClearDialog();
    void OpenEmptyDialog();
    void RefreshView();

    // --- saving ---
    DialogState GetState() const;
    void LoadState(const DialogState& state, bool inConversation);
    void ResetState() override;
    void ResetAndClearChoices();

    // --- choices (dialog_view_choices.cpp) ---
    void ShowChoices() override;
    // The plain list of buttons, one per current choice (also the stand-in for a special
    // screen that could not be loaded).
    void ShowChoiceList();
    // Number key N takes the Nth choice of the list or the grid, like a click on it.
    bool TakeChoiceByKey();
    void ClearChoices();
    DialogChoiceButton* CreateChoiceView(const std::string& text, std::function<void()> onClick);
    void OnClickChoiceButton(const ink::Choice& choice);

    void ShowArcadeScreenChoices();
    void ShowNameEntryScreen();
    void ShowWhoDunnitScreenChoices();
    void ShowLibraryMapScreenChoices();
    void ArcadeScreenLoaded(AssetLoadHandleOf<engine::ObjectTemplate>& handle);
    void NameEntryScreen(AssetLoadHandleOf<engine::ObjectTemplate>& handle);
    void WhoDunnitScreenLoaded(AssetLoadHandleOf<engine::ObjectTemplate>& handle);
    void LibraryMapScreenLoaded(AssetLoadHandleOf<engine::ObjectTemplate>& handle);
    void HideArcadeScreenChoices();
    void HideWhoDunnitScreenChoices();
    void HideLibraryMapScreenChoices();
    void CloseNameEntry();
    // The choice-screen flags and operations by name (DialogPort).
    void SetChoiceFlag(const std::string& field, bool value) override;
    void ChoiceScreenCall(const std::string& operation) override;

    void PrepareForTooManyChoices() { awaitingTooManyChoices = true; }
    void PrepareForArcadeScreenChoices() { awaitingArcadeChoices = true; }
    void PrepareForNameEntry() { awaitingNameEntry = true; }
    void PrepareForWhoDunnitScreenChoices() { awaitingWhoDunnitChoices = true; }
    void PrepareForLibraryMapScreenChoices();
    void UnloadTooManyChoices();

    void OnPlayerPrefUpdated(EventMessage* message);

    // The port through which the screens module (above) hooks a loaded choice screen's click
    // action: (the screen's root, the action). Installed when the screens register; with
    // none, nothing is hooked up.
    static inline std::function<void(engine::GameObject*, std::function<void()>)>
        setChoiceScreenClickAction;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void ReadTextAnimationSetting();
    void StartWriteText();
    // Drops a press of Space or of the tap target still held: its release taps nothing. Called
    // whenever what the press was made on goes (a new line, a reveal that ended, taps switched
    // off, the box cleared).
    void ForgetPendingPress();
    // Requests a special screen's template; the completion is delivered on a later frame.
    ScreenHandle RequestScreen(
        const char* key, void (DialogView::*loaded)(AssetLoadHandleOf<engine::ObjectTemplate>&));
    // The shared steps of a special screen's load completion; null when it did not load.
    engine::GameObject* PlaceLoadedScreen(AssetLoadHandleOf<engine::ObjectTemplate>& handle,
                                          const char* failure, bool bespoke, bool atChoicesRoot);
    // Fades a special screen out over 0.3 s and destroys it.
    static void FadeOutAndDestroy(engine::GameObject* screen);

    static inline engine::Ref<DialogView> _instance;
    engine::SequenceHandle writeText_;
    // Space went down while this line (or its reveal) was up and taking taps.
    bool spacePressedHere_ = false;
};

}  // namespace game
