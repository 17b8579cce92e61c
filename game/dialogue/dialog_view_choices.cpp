// DialogView's choice presentation: the list of buttons, the grid, and the four special choice
// screens, requested by key and shown when their template arrives.
#include "engine/services/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_tweens.h"
#include "game/assets/asset_catalog.h"
#include "game/dialogue/dialog_view.h"
#include "game/dialogue/reading_aids.h"
#include "game/inventory/inventory_screen.h"
#include "game/story/story_manager.h"
#include "game/story/story_text.h"

namespace game {

namespace {

constexpr float kScreenFadeDuration = 0.3f;

ink::Story* RunningStory() {
    StoryManager* manager = StoryManager::Instance();
    return manager ? manager->story() : nullptr;
}

// The child of `box` that holds `object` (object itself when it is a child of box).
engine::GameObject* ChildOfBox(engine::GameObject* box, engine::GameObject* object) {
    while (object && object->parent() != box) object = object->parent();
    return object;
}

}  // namespace

void DialogView::ShowChoices() {
    Open(nullptr);
    ClearChoices();
    // The box cannot be tapped through while choices are up, and skipping stops here.
    if (engine::Button* button = fullscreenSkipButton.get()) button->gameObject()->SetActive(false);
    if (ReadingModes* modes = gameObject()->GetComponent<ReadingModes>()) modes->OnChoicesShown();
    if (engine::GameObject* arrow = nextArrow.get()) arrow->SetActive(false);

    if (awaitingTooManyChoices) {
        isShowingBespokeChoices = true;
        if (TooManyChoices* grid = tooManyChoicesView.get()) {
            engine::Ref<DialogView> self(this);
            grid->ShowChoices([self] {
                if (DialogView* view = self.get()) view->isShowingBespokeChoices = false;
            });
            if (DialogReadingStyle* style = gameObject()->GetComponent<DialogReadingStyle>())
                for (DialogChoiceButton* b : grid->GetComponentsInChildren<DialogChoiceButton>())
                    if (engine::Text* label = b->_text.get()) style->StyleChoiceLabel(*label);
        } else {
            engine::Log::Error("DialogView on \"" + name() +
                               "\": no tooManyChoicesView for the grid");
        }
        return;
    }
    if (awaitingArcadeChoices) {
        ShowArcadeScreenChoices();
        return;
    }
    if (awaitingNameEntry) {
        ShowNameEntryScreen();
        return;
    }
    if (awaitingWhoDunnitChoices) {
        ShowWhoDunnitScreenChoices();
        return;
    }
    if (awaitingLibraryChoices) {
        ShowLibraryMapScreenChoices();
        return;
    }
    ShowChoiceList();
}

void DialogView::ShowChoiceList() {
    engine::GameObject* list = choicesCanvasGroup ? choicesCanvasGroup->gameObject() : nullptr;
    if (list) list->SetActive(false);
    ink::Story* story = RunningStory();
    if (!story) return;
    const std::vector<ink::Choice> choices = story->currentChoices();
    engine::Ref<DialogView> self(this);
    for (const ink::Choice& choice : choices) {
        if (list) list->SetActive(true);
        std::function<void()> onClick;
        if (choice.text.find(kInventoryChoiceMarker) != std::string::npos) {
            // The player shows an item first; the choice is taken once it is shown.
            onClick = [self, choice] {
                InventoryScreen* screen = InventoryScreen::Instance();
                if (!screen) {
                    engine::Log::Error(
                        "DialogView: no inventory screen to pick an item from; the choice is "
                        "taken without one");
                    if (DialogView* view = self.get()) view->OnClickChoiceButton(choice);
                    return;
                }
                screen->Open(false, [self, choice] {
                    if (DialogView* view = self.get()) view->OnClickChoiceButton(choice);
                });
            };
        } else {
            onClick = [self, choice] {
                if (DialogView* view = self.get()) view->OnClickChoiceButton(choice);
            };
        }
        CreateChoiceView(story_text::Trim(choice.text), std::move(onClick));
    }
}

void DialogView::ClearChoices() {
    if (engine::VerticalLayoutGroup* root = choicesRoot.get())
        for (engine::GameObject* child : root->gameObject()->children()) engine::Destroy(child);
    if (TooManyChoices* grid = tooManyChoicesView.get()) grid->gameObject()->SetActive(false);
    if (engine::FadeGroup* list = choicesCanvasGroup.get()) list->gameObject()->SetActive(false);
}

DialogChoiceButton* DialogView::CreateChoiceView(const std::string& text,
                                                 std::function<void()> onClick) {
    engine::VerticalLayoutGroup* root = choicesRoot.get();
    if (!root || !choiceTemplate) {
        engine::Log::Error("DialogView on \"" + name() +
                           "\": needs choicesRoot and choiceTemplate to show a choice");
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(choiceTemplate, root->gameObject());
    DialogChoiceButton* button = made ? made->GetComponent<DialogChoiceButton>() : nullptr;
    if (!button) {
        engine::Log::Error("DialogView on \"" + name() +
                           "\": the choice template has no DialogChoiceButton");
        return nullptr;
    }
    button->Initialize(text, std::move(onClick));
    if (DialogReadingStyle* style = gameObject()->GetComponent<DialogReadingStyle>())
        if (engine::Text* label = button->_text.get()) style->StyleChoiceLabel(*label);
    return button;
}

void DialogView::OnClickChoiceButton(const ink::Choice& choice) {
    ink::Story* story = RunningStory();
    // A second click after the story moved on has nothing to choose.
    if (!story || story->currentChoices().empty()) return;
    story->ChooseChoiceIndex(choice.index);
    StoryManager::Instance()->Continue();
}

// --- special screens ---

DialogView::ScreenHandle DialogView::RequestScreen(
    const char* key, void (DialogView::*loaded)(AssetLoadHandleOf<engine::ObjectTemplate>&)) {
    ScreenHandle handle = AssetCatalog::LoadAssetAsync<engine::ObjectTemplate>(key);
    engine::Ref<DialogView> self(this);
    handle->Completed([self, loaded](AssetLoadHandleOf<engine::ObjectTemplate>& done) {
        if (DialogView* view = self.get()) (view->*loaded)(done);
    });
    return handle;
}

void DialogView::ShowArcadeScreenChoices() {
    if (arcadeScreenChoices) return;
    ArcadeScreenAsynchOperationHandle =
        RequestScreen(kArcadeScreenKey, &DialogView::ArcadeScreenLoaded);
}

void DialogView::ShowNameEntryScreen() {
    if (engine::GameObject* screen = nameInputScreen.get()) {
        // Input focus: its text field takes the keyboard.
        if (auto* field = screen->GetComponentInChildren<engine::InputField>(true)) {
            engine::EventSystem::SetSelected(field->gameObject());
            field->ActivateInputField();
        }
        return;
    }
    NameInputScreenAsynchOperationHandle =
        RequestScreen(kNameEntryKey, &DialogView::NameEntryScreen);
}

void DialogView::ShowWhoDunnitScreenChoices() {
    if (whoDunnitScreenChoices) return;
    WhoDunnitScreenAsynchOperationHandle =
        RequestScreen(kWhoDunnitScreenKey, &DialogView::WhoDunnitScreenLoaded);
}

void DialogView::ShowLibraryMapScreenChoices() {
    if (libraryMapScreenChoices) return;
    LibraryMapScreenAsynchOperationHandle =
        RequestScreen(kLibraryMapScreenKey, &DialogView::LibraryMapScreenLoaded);
}

engine::GameObject* DialogView::PlaceLoadedScreen(AssetLoadHandleOf<engine::ObjectTemplate>& handle,
                                                  const char* failure, bool bespoke,
                                                  bool atChoicesRoot) {
    // Without its screen the choice would wait for ever: the story's own lines take its place
    // (the flags stay, so a later request can still bring the screen).
    if (handle.Status() == AssetLoadStatus::Failed) {
        engine::Log::Error(std::string(failure) + "; the choices are shown as a list");
        ShowChoiceList();
        return nullptr;
    }
    if (handle.Status() != AssetLoadStatus::Succeeded || !handle.Result()) {
        engine::Log::Warning("DialogView: loading \"" + handle.DebugName() +
                             "\" finished without a result; the choices are shown as a list");
        ShowChoiceList();
        return nullptr;
    }
    if (bespoke) isShowingBespokeChoices = true;

    engine::GameObject* screen = engine::Instantiate(handle.Result(), gameObject());
    if (!screen) return nullptr;
    engine::GameObject* choicesChild =
        choicesRoot ? ChildOfBox(gameObject(), choicesRoot->gameObject()) : nullptr;
    if (choicesChild) {
        const int at = choicesChild->GetSiblingIndex();
        screen->SetSiblingIndex(atChoicesRoot ? at : at + 1);
    }
    engine::FadeGroup* group = screen->GetComponent<engine::FadeGroup>();
    if (!group) group = screen->AddComponent<engine::FadeGroup>();
    group->alpha = 0;
    engine::DoFade(group, 1, kScreenFadeDuration).SetEase(engine::Ease::OutQuad);
    return screen;
}

void DialogView::ArcadeScreenLoaded(AssetLoadHandleOf<engine::ObjectTemplate>& handle) {
    if (arcadeScreenChoices) return;
    arcadeScreenChoices =
        PlaceLoadedScreen(handle, "Failed to load arcade screen choices", true, false);
}

void DialogView::NameEntryScreen(AssetLoadHandleOf<engine::ObjectTemplate>& handle) {
    if (nameInputScreen) return;
    nameInputScreen = PlaceLoadedScreen(handle, "Failed to load name input", false, true);
}

void DialogView::WhoDunnitScreenLoaded(AssetLoadHandleOf<engine::ObjectTemplate>& handle) {
    if (whoDunnitScreenChoices) return;
    whoDunnitScreenChoices =
        PlaceLoadedScreen(handle, "Failed to load who dunnit screen choices", true, false);
    if (engine::GameObject* screen = whoDunnitScreenChoices.get();
        screen && setChoiceScreenClickAction) {
        engine::Ref<DialogView> self(this);
        setChoiceScreenClickAction(screen, [self] {
            if (DialogView* view = self.get()) {
                view->awaitingWhoDunnitChoices = false;
                view->isShowingBespokeChoices = false;
            }
        });
    }
}

void DialogView::LibraryMapScreenLoaded(AssetLoadHandleOf<engine::ObjectTemplate>& handle) {
    if (libraryMapScreenChoices) return;
    libraryMapScreenChoices =
        PlaceLoadedScreen(handle, "Failed to load library map screen choices", true, false);
}

void DialogView::FadeOutAndDestroy(engine::GameObject* screen) {
    if (!screen) return;
    engine::FadeGroup* group = screen->GetComponent<engine::FadeGroup>();
    if (!group) group = screen->AddComponent<engine::FadeGroup>();
    engine::TweenManager::Instance().KillTarget(group);
    group->alpha = 1;
    engine::Ref<engine::GameObject> leaving(screen);
    engine::DoFade(group, 0, kScreenFadeDuration)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([leaving] { engine::Destroy(leaving.get()); });
}

void DialogView::HideArcadeScreenChoices() {
    awaitingArcadeChoices = false;
    isShowingBespokeChoices = false;
    FadeOutAndDestroy(arcadeScreenChoices.get());
    arcadeScreenChoices = nullptr;  // on its way out: a new show loads a new one
}

void DialogView::HideWhoDunnitScreenChoices() {
    // The flags were cleared by the screen's click.
    FadeOutAndDestroy(whoDunnitScreenChoices.get());
    whoDunnitScreenChoices = nullptr;
}

void DialogView::HideLibraryMapScreenChoices() {
    awaitingLibraryChoices = false;
    isShowingBespokeChoices = false;
    FadeOutAndDestroy(libraryMapScreenChoices.get());
    libraryMapScreenChoices = nullptr;
}

void DialogView::CloseNameEntry() {
    engine::Destroy(nameInputScreen.get());
    nameInputScreen = nullptr;
}

void DialogView::PrepareForLibraryMapScreenChoices() {
    awaitingLibraryChoices = true;
    ShowLibraryMapScreenChoices();
}

void DialogView::UnloadTooManyChoices() {
    awaitingTooManyChoices = false;
    isShowingBespokeChoices = false;
}

void DialogView::SetChoiceFlag(const std::string& field, bool value) {
    if (field == "awaitingTooManyChoices")
        awaitingTooManyChoices = value;
    else if (field == "isShowingBespokeChoices")
        isShowingBespokeChoices = value;
    else if (field == "awaitingWhoDunnitChoices")
        awaitingWhoDunnitChoices = value;
    else if (field == "awaitingArcadeChoices")
        awaitingArcadeChoices = value;
    else if (field == "awaitingLibraryChoices")
        awaitingLibraryChoices = value;
    else if (field == "awaitingNameEntry")
        awaitingNameEntry = value;
    else
        engine::Log::Error("DialogSeam: no choice flag named \"" + field + "\"");
}

void DialogView::ChoiceScreenCall(const std::string& operation) {
    if (operation == "HideWhoDunnitScreenChoices")
        HideWhoDunnitScreenChoices();
    else if (operation == "HideArcadeScreenChoices")
        HideArcadeScreenChoices();
    else if (operation == "ShowLibraryMapScreenChoices")
        ShowLibraryMapScreenChoices();
    else if (operation == "HideLibraryMapScreenChoices")
        HideLibraryMapScreenChoices();
    else if (operation == "CloseNameEntry")
        CloseNameEntry();
    else
        engine::Log::Error("DialogSeam: no choice-screen operation \"" + operation + "\"");
}

}  // namespace game
