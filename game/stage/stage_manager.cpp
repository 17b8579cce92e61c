/*
 * Turns staging requests that arrive by name into changes on characters, picture slots and
 * overlays, looking each name up in one of two ordered lists. Awake has to run before the rest,
 * because it fills the slot list and guarantees the fade group that ToggleStage and ShowImage use
 * without a null check. Most character operations go through EnterCharacter, which applies the
 * player rule and creates or reuses the character, while Update removes a player character once
 * the story has left the permitted knots. Longer effects finish in callbacks or a sequence, which
 * look the stage or slot up again through a Ref before touching it. The letterbox and curtains
 * follow two story variables, through observers tied to one particular story object.
 */
#include "game/stage/stage_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/services/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/core/settings_keys.h"
#include "game/story/dialog_port.h"
#include "game/story/story_manager.h"
#include "game/story/story_text.h"

namespace game {

namespace {

using story_text::Trim;

void ClickInput(bool flag) {
    DialogSeam::ToggleClickInput(flag);
}

void RaisePause(bool pause) {
    EventManager::TriggerEvent(events::PauseStoryProgression,
                               EventMessage{{keys::pauseStoryProgression, pause}});
}

void ToggleHUD(bool flag, float duration) {
    if (GameFlow* game = GameFlow::Current()) game->ToggleHUD(flag, duration);
}

void HUDInteractable(bool flag) {
    if (GameFlow* game = GameFlow::Current()) game->ToggleHUDInteractable(flag);
}

// Without a StoryManager this logs an error and returns, so the callers need no check of their
// own.
void ContinueStory() {
    if (StoryManager* story = StoryManager::Instance())
        story->Continue();
    else
        engine::Log::Error("StageManager: no StoryManager to continue");
}

// Reads a story variable as a flag: Int 2 and Float 0.5 count as true, 0 as false. Values of other
// types, strings and null included, count as false, so an undeclared variable reads as off.
bool Truthy(const ink::Value& value) {
    switch (value.type()) {
        case ink::Value::Type::Bool: return value.asBool();
        case ink::Value::Type::Int: return value.asInt() != 0;
        case ink::Value::Type::Float: return value.asFloat() != 0;
        default: return false;
    }
}

void SetActive(engine::Image* image, bool active) {
    if (image) image->gameObject()->SetActive(active);
}

// Tests the object's own active flag, not how opaque the image is: an overlay faded to alpha 0 but
// still switched on counts as active.
bool IsActive(const engine::Ref<engine::Image>& image) {
    return image && image->gameObject()->activeSelf();
}

}  // namespace

void StageManager::DescribeFields(engine::ComponentTypeBuilder<StageManager>& f) {
    f.Field("characterTemplate", &StageManager::characterTemplate)
        .Field("darkenBg", &StageManager::darkenBg)
        .Field("overlayBlack", &StageManager::overlayBlack)
        .Field("overlayWhite", &StageManager::overlayWhite)
        .Field("overlaySepia", &StageManager::overlaySepia)
        .Field("letterbox", &StageManager::letterbox)
        .Field("curtains", &StageManager::curtains)
        .Field("speakerPositions", &StageManager::speakerPositions)
        .Field("speakersRoot", &StageManager::speakersRoot)
        .Field("charactersCanvasGroup", &StageManager::charactersCanvasGroup);
}

// --- lifecycle ---

void StageManager::Awake() {
    _instance = this;
    // The template serves only as the source for copies, so it is switched off here;
    // EnterCharacter switches each copy on.
    if (StageCharacter* tmpl = characterTemplate.get()) tmpl->gameObject()->SetActive(false);
    // An existing fade group is reused so that its settings in the scene hold. One is added if
    // there is none, so canvasGroup_ is not null from here on.
    canvasGroup_ = gameObject()->GetComponent<engine::FadeGroup>();
    if (!canvasGroup_) canvasGroup_ = gameObject()->AddComponent<engine::FadeGroup>();
    for (StageShowImage* slot : gameObject()->GetComponentsInChildren<StageShowImage>(true)) {
        // The key is what remains of the object's name after the prefix: "ShowImage-tempbg" is
        // registered as "tempbg", the key ShowImage and FadeToTempBG look for.
        const std::string key = StoryManager::SanitizeString(
            story_text::RemoveAll(slot->gameObject()->name(), "ShowImage-"));
        // The first slot with a key wins. GetSlot stops at the first match, so a second entry
        // could not be reached by name.
        if (GetSlot(key)) {
            engine::Log::Error("StageManager: two image slots named \"" + key + "\"; \"" +
                               slot->gameObject()->path() + "\" is not used");
            continue;
        }
        closeupImageViews_.emplace_back(key, engine::Ref<StageShowImage>(slot));
    }
    StoryManager* story = StoryManager::Instance();
    // The story may exist before or after this stage does. If it is there, its variables are
    // observed now; otherwise the event starts the observing.
    if (story && story->story()) {
        ObserveStoryVariables();
    } else {
        // Remembers that the listener was registered, so that OnDestroy removes it only in that
        // case.
        listeningForStory_ = true;
        EventManager::StartListening(events::StoryInitialized,
                                     EventListener::Of<&StageManager::OnStoryInitialized>(this));
    }
}

void StageManager::OnEnable() {
    StagePort::Install(this);
}

void StageManager::OnDisable() {
    StagePort::Remove(this);
}

void StageManager::OnDestroy() {
    if (listeningForStory_)
        EventManager::StopListening(events::StoryInitialized,
                                    EventListener::Of<&StageManager::OnStoryInitialized>(this));
    StopObservingStoryVariables();
    // Another stage may have put itself in _instance since this one woke, and its registration
    // must survive this destruction.
    if (_instance.get() == this) _instance = nullptr;
}

void StageManager::OnStoryInitialized(EventMessage*) {
    ObserveStoryVariables();
}

void StageManager::ObserveStoryVariables() {
    StoryManager* storyManager = StoryManager::Instance();
    if (!storyManager || !storyManager->story()) return;
    // Old observers go first, so a repeated story event does not register a second set and run
    // each change twice.
    StopObservingStoryVariables();
    observedStory_ = storyManager->story();
    engine::Ref<StageManager> self(this);
    // A story that does not declare a variable keeps its effect off.
    for (const char* variable : {kInterrogationVariable, kPoetryCurtainsVariable}) {
        // The comparison goes through std::string so that it compares the text of the names and
        // not their addresses. The result is captured as a bool, which lets one lambda serve both
        // variables.
        const bool interrogation = std::string(variable) == kInterrogationVariable;
        const ink::Value current = storyManager->GetVariableState(variable);
        if (!current.isNull()) {
            observers_.push_back(storyManager->ObserveVariable(
                variable, [self, interrogation](const std::string&, const ink::Value& value) {
                    StageManager* stage = self.get();
                    // The story may outlive this stage, so a change that arrives after the stage
                    // is gone is ignored.
                    if (!stage) return;
                    if (interrogation)
                        stage->OnInterrogationChanged(Truthy(value));
                    else
                        stage->OnPoetryCurtainsChanged(Truthy(value));
                }));
        }
    }
    // The letterbox and curtains match the story at once, without a transition that would hold
    // the story (the curtains' does) while it starts.
    ApplyStoryFrame(0);
}

void StageManager::ApplyStoryFrame(float duration) {
    duration = settings::FadeDuration(duration);  // shorter with "ReducedMotion"
    StoryManager* storyManager = StoryManager::Instance();
    // With no StoryManager both flags are false, so the bars and curtains go to their off state
    // instead of keeping the last one.
    const bool interrogation =
        storyManager && Truthy(storyManager->GetVariableState(kInterrogationVariable));
    const bool poetry =
        storyManager && Truthy(storyManager->GetVariableState(kPoetryCurtainsVariable));
    if (LetterboxAnimator* bars = letterbox.get()) {
        if (interrogation)
            bars->ActivateInterrogationLetterbox(duration);
        else
            bars->ToggleLetterbox(false, duration);
    }
    if (CurtainAnimator* c = curtains.get()) c->ToggleCurtain(poetry, duration);
}

void StageManager::StopObservingStoryVariables() {
    StoryManager* storyManager = StoryManager::Instance();
    // An observer id has meaning only in the story that issued it. If the manager now holds
    // another story, the ids are dropped unused, since there they could belong to someone else's
    // observer.
    if (storyManager && storyManager->story() == observedStory_)
        for (ink::Story::ObserverId id : observers_) storyManager->StopObservingVariable(id);
    observers_.clear();
    observedStory_ = nullptr;
}

void StageManager::OnInterrogationChanged(bool value) {
    LetterboxAnimator* bars = letterbox.get();
    if (!bars) return;
    if (value)
        bars->ActivateInterrogationLetterbox(0.5f);
    else
        bars->ToggleLetterbox(false, 0.5f);
}

void StageManager::OnPoetryCurtainsChanged(bool value) {
    // The curtains take 0.6 seconds when the variable turns on and 0.5 when it turns off. Unlike
    // ApplyStoryFrame, this passes the time on without FadeDuration.
    if (CurtainAnimator* c = curtains.get()) c->ToggleCurtain(value, value ? 0.6f : 0.5f);
}

// --- the player character ---

bool StageManager::IsPlayerCharacter(const std::string& name) {
    if (name.empty()) return false;
    // Sanitizing first lets differently written forms of a name meet the same three keys. The
    // character registry itself compares names exactly as given.
    const std::string key = StoryManager::SanitizeString(name);
    return key == "pellam" || key == "namelessmc" || key == "player";
}

bool StageManager::AllowPlayerOnStage() {
    // The name-entry screen is not in the game yet; its story knots stand for it.
    StoryManager* storyManager = StoryManager::Instance();
    // Before a story is loaded the answer is no, so the player character is kept off the stage by
    // default.
    if (!storyManager || !storyManager->story()) return false;
    // The path is lower-cased and tested by prefix, so "Name_Entry.intro" qualifies as well as the
    // bare knot name.
    const std::string path = story_text::ToLower(storyManager->story()->state().currentPathString());
    return path.starts_with("name_entry") || path.starts_with("name_finalized");
}

bool StageManager::PlayerRuleForbids(const std::string& name) {
    return IsPlayerCharacter(name) && !AllowPlayerOnStage();
}

void StageManager::Update() {
    // While the story is in a permitted knot nothing is checked. After it leaves, a player
    // character brought in there is removed here without anyone asking for it.
    if (AllowPlayerOnStage()) return;
    for (const auto& [key, character] : charactersOnStage_) {
        if (!IsPlayerCharacter(key)) continue;
        // The removal erases from the list this loop is walking, which invalidates its iterators,
        // so the loop must end right after it.
        RemoveCharacter(key);
        return;  // one a frame
    }
}

// --- characters ---

StageCharacter* StageManager::GetCharacter(const std::string& key) const {
    // The match is exact, capitals included, and the first entry wins. The result is also null
    // when the entry is there but its object has been destroyed, so callers have one check for
    // both cases.
    for (const auto& [name, character] : charactersOnStage_)
        if (name == key) return character.get();
    return nullptr;
}

std::vector<std::string> StageManager::CharacterKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : charactersOnStage_) keys.push_back(entry.first);
    return keys;
}

void StageManager::RemoveCharacter(const std::string& key) {
    for (auto it = charactersOnStage_.begin(); it != charactersOnStage_.end(); ++it) {
        if (it->first != key) continue;
        if (StageCharacter* character = it->second.get()) engine::Destroy(character->gameObject());
        // The key may be a reference to the name inside this very entry, as when Update calls, so
        // it must not be read after the erase.
        charactersOnStage_.erase(it);
        return;
    }
}

// Makes one character the speaker and all others listeners. Entering comes first, so that a
// newcomer is already in the list when the loop hands out the speaking flags.
void StageManager::CharacterSpeaks(const std::string& name) {
    EnterCharacter(name);
    for (const auto& [key, character] : charactersOnStage_)
        if (StageCharacter* c = character.get()) c->SetSpeaking(key == name);
    // If the name could not be put on stage, for example under the player rule, the previous
    // speaker's name stays, although the loop has already set everyone to listening.
    if (GetCharacter(name)) currentSpeaker_ = name;
}

// Can be called repeatedly for the same name: a character on stage is reused through ReEnter, and
// a new one is built only when the lookup finds none. The other operations rely on this and call
// it before they act.
void StageManager::EnterCharacter(const std::string& name) {
    if (PlayerRuleForbids(name)) {
        // A forbidden name is also taken off the stage if it is still there from a permitted knot.
        RemoveCharacter(name);
        return;
    }
    if (StageCharacter* character = GetCharacter(name)) {
        character->ReEnter();
        return;
    }
    StageCharacter* tmpl = characterTemplate.get();
    engine::GameObject* root = speakersRoot.get();
    if (!tmpl || !root) {
        engine::Log::Error("StageManager on \"" + this->name() +
                           "\": no characterTemplate or speakersRoot to put \"" + name +
                           "\" on stage");
        return;
    }
    StageCharacter* character = engine::Instantiate(*tmpl, root);
    if (!character) return;
    character->gameObject()->SetName(name);
    // The template was switched off in Awake, so the copy must be switched on before it is set up
    // and used.
    character->gameObject()->SetActive(true);
    character->Initialize(name, "default");
    // New entries go to the end, which gives CharacterKeys and the saved records their entry
    // order.
    charactersOnStage_.emplace_back(name, engine::Ref<StageCharacter>(character));
}

void StageManager::SetExpression(const std::string& character, const std::string& expression) {
    // Changing the expression, facing or animation of a character who is not on stage does
    // nothing. These calls do not bring the character in, unlike moving or positioning.
    if (StageCharacter* c = GetCharacter(character)) c->SetExpression(expression);
}

void StageManager::FaceDirection(const std::string& character, const std::string& direction) {
    if (StageCharacter* c = GetCharacter(character)) c->FaceDirection(direction);
}

void StageManager::AnimateCharacterIn(const std::string& name, const std::string& direction) {
    if (StageCharacter* c = GetCharacter(name)) c->AnimateIn(direction);
}

void StageManager::ExitCharacter(const std::string& name, const std::string& direction) {
    // The entry stays in the list after the exit starts, so a later EnterCharacter finds the same
    // character and calls ReEnter on it instead of making a copy.
    if (StageCharacter* c = GetCharacter(name)) c->Exit(direction);
}

void StageManager::ExitAllCharacters(const std::string& direction) {
    for (const auto& entry : charactersOnStage_)
        if (StageCharacter* c = entry.second.get()) c->Exit(direction);
}

void StageManager::MoveCharacter(const std::string& characterName,
                                 const std::string& toStagePosition,
                                 const std::string& fromStagePosition) {
    // Returning before EnterCharacter leaves a forbidden character who is already on stage alone;
    // Update is what removes it.
    if (PlayerRuleForbids(characterName)) return;
    EnterCharacter(characterName);
    StageCharacter* character = GetCharacter(characterName);
    if (!character) return;
    // The start is set before the target, so the glide begins there; an empty start means gliding
    // from the present place. A start name the stage lacks gives 1470, so moving to "left" from
    // such a name glides in from x 1470.
    if (!fromStagePosition.empty()) character->SetPosition(GetStagePositionX(fromStagePosition));
    if (!toStagePosition.empty()) {
        character->SetTargetX(GetStagePositionX(toStagePosition));
        character->SetAnimating(true);
    }
}

void StageManager::PositionCharacter(const std::string& characterName,
                                     const std::string& stagePosition) {
    if (PlayerRuleForbids(characterName)) return;
    EnterCharacter(characterName);
    // Places the character directly and sets no animating flag here, in contrast to MoveCharacter.
    if (StageCharacter* character = GetCharacter(characterName))
        character->SetPosition(GetStagePositionX(stagePosition));
}

void StageManager::BringToFront(const std::string& characterName) {
    if (PlayerRuleForbids(characterName)) return;
    EnterCharacter(characterName);
    if (StageCharacter* character = GetCharacter(characterName)) character->BringToFront();
}

void StageManager::ClearCharacters() {
    for (const auto& entry : charactersOnStage_)
        if (StageCharacter* c = entry.second.get()) engine::Destroy(c->gameObject());
    charactersOnStage_.clear();
}

float StageManager::GetStagePositionX(const std::string& pos) const {
    if (engine::GameObject* positions = speakerPositions.get()) {
        for (engine::GameObject* child : positions->children()) {
            // Names must match exactly, and the first matching child decides. A UI child gives its
            // anchored x, another child its local x.
            if (child->name() != pos) continue;
            if (engine::RectTransform* rt = child->rectTransform()) return rt->anchoredPosition.x;
            return child->transform().localPosition.x;
        }
    }
    return kOffStageX;
}

void StageManager::ParseTag(const std::string& tag, const std::string& speaker) {
    // The stage passes itself along, so what the parser finds in the tag comes back as calls to
    // the operations above.
    story_tags::ParseTag(tag, speaker, *this);
}

// --- images ---

StageShowImage* StageManager::GetSlot(const std::string& key) const {
    for (const auto& [name, slot] : closeupImageViews_)
        if (name == key) return slot.get();
    return nullptr;
}

void StageManager::ShowImage(const std::string& dictionaryKey, const std::string& assetKey,
                             float fadeImgDuration, bool continueOnFadeIn, bool overridePrefix) {
    StageShowImage* slot = GetSlot(dictionaryKey);
    if (!slot || Trim(assetKey).empty()) {
        engine::Log::Warning("Stage tried to show image " + assetKey + " inside " + dictionaryKey +
                             ", but " + dictionaryKey + " doesn't exist on the stage");
        // A blank asset key is handled like a missing slot. The story is moved on because no
        // picture will appear that could do it later.
        ContinueStory();
        return;
    }
    ClickInput(false);
    engine::Ref<StageShowImage> keep(slot);
    // The step may run after a fade, when this call has returned, so it copies its arguments and
    // holds the slot through a Ref that is checked again.
    auto showStep = [keep, dictionaryKey, assetKey, fadeImgDuration, continueOnFadeIn,
                     overridePrefix] {
        StageShowImage* s = keep.get();
        if (!s) return;
        if (!continueOnFadeIn) s->maintainState = true;
        s->ShowImage(assetKey, overridePrefix, fadeImgDuration);
        // The temporary background needs a further Show call that the general slot type does not
        // offer, hence the cast.
        if (dictionaryKey == "tempbg")
            if (auto* temp = dynamic_cast<StageShowTempEnvironment*>(s)) temp->Show();
    };
    // A picture on a hidden or half-faded stage would not be fully seen. At alpha 0.4, for
    // example, the stage jumps to 1, the characters fade in over 0.3 seconds, and the picture
    // follows.
    if (canvasGroup_->alpha < 1) {
        ToggleStage(true, 0);
        FadeInCharacters(0.3f, showStep);
    } else {
        showStep();
    }
}

void StageManager::HideImage(const std::string& dictionaryKey) {
    if (StageShowImage* slot = GetSlot(dictionaryKey)) {
        slot->HideImage(false, nullptr);
        return;
    }
    engine::Log::Warning("Stage tried to hide StageShowImage " + dictionaryKey +
                         ", but it doesn't exist");
}

void StageManager::ClearCloseups() {
    // Hides the slots whose objects are active and keeps them all registered, so they can be shown
    // again.
    for (const auto& entry : closeupImageViews_)
        if (StageShowImage* slot = entry.second.get(); slot && slot->gameObject()->activeSelf())
            slot->HideImage(true, nullptr);
}

void StageManager::FadeToTempBG(const std::string& assetKey, const std::string& fadeColor) {
    // Any colour other than exactly "white" uses the black overlay, an empty string included.
    engine::Image* overlay = fadeColor == "white" ? overlayWhite.get() : overlayBlack.get();
    ClickInput(false);
    HUDInteractable(false);
    RaisePause(true);
    StartSequence(FadeToTempBGSequence(assetKey, engine::Ref<engine::Image>(overlay)));
}

// The key and cover are taken by value because the sequence goes on over later frames, after the
// caller's arguments are gone.
engine::Sequence StageManager::FadeToTempBGSequence(std::string key,
                                                    engine::Ref<engine::Image> cover) {
    auto* slot = dynamic_cast<StageShowTempEnvironment*>(GetSlot("tempbg"));
    if (!slot) {
        engine::Log::Error(
            "Tried to access the tempBG controller, but StageManager doesn't have it");
        co_return;
    }
    engine::Ref<StageShowTempEnvironment> keep(slot);
    // Loading starts before the cover fades in, so the two overlap and the wait below covers only
    // what is left of the load.
    slot->ShowImage(key, true, 0.3f);
    if (engine::Image* image = cover.get()) {
        image->gameObject()->SetActive(true);
        // The cover runs from transparent to opaque in one second. Awaiting it keeps the change of
        // background out of sight.
        engine::Tween fade = engine::DoFade(image, 1, 1);
        fade.From(0.0f).SetEase(engine::Ease::Linear);
        co_await fade;
    }
    // The wait asks the stage for its slot each frame rather than holding a handle to it.
    co_await engine::WaitWhile([this] {
        StageShowImage* loading = GetSlot("tempbg");
        // A slot that has disappeared ends the wait, which could otherwise never finish.
        return loading && loading->isLoading();
    });
    if (StageShowTempEnvironment* s = keep.get()) s->Show();
    // Clicks and story progress are released before Continue, so the next line does not start
    // while the pause is still in force.
    ClickInput(true);
    RaisePause(false);
    ContinueStory();
}

// --- stage and overlays ---

void StageManager::ToggleStage(bool flag, float fadeDuration) {
    const float target = flag ? 1.0f : 0.0f;
    engine::Ref<StageManager> self(this);
    // Applied when the fade ends, not when it starts. On hiding, the characters and pictures are
    // therefore still there to fade out and are cleared once they can no longer be seen.
    auto settle = [self, flag] {
        StageManager* stage = self.get();
        if (!stage) return;
        stage->canvasGroup_->interactable = flag;
        stage->canvasGroup_->blocksRaycasts = flag;
        if (!flag) {
            stage->ClearCharacters();
            stage->ClearCloseups();
        }
    };
    if (fadeDuration > 0) {
        engine::DoFade(canvasGroup_, target, fadeDuration).OnComplete(settle);
    } else {
        canvasGroup_->alpha = target;
        settle();
    }
}

void StageManager::FadeOutCharacters(float duration, Callback onComplete) {
    duration = settings::FadeDuration(duration);
    engine::FadeGroup* characters = charactersCanvasGroup.get();
    engine::FadeGroup* darken = darkenBg.get();
    // Without a characters group there is nothing to wait for, so the instant path below runs even
    // with a positive duration. That way onComplete is still called.
    if (duration > 0 && characters) {
        if (darken) engine::DoFade(darken, 0, duration);
        // Completion hangs on the characters' fade alone; the darkening runs beside it for the
        // same time and reports nothing.
        engine::DoFade(characters, 0, duration).OnComplete([onComplete] {
            if (onComplete) onComplete();
        });
        return;
    }
    if (characters) characters->alpha = 0;
    if (darken) darken->alpha = 0;
    if (onComplete) onComplete();
}

void StageManager::FadeInCharacters(float duration, Callback onComplete) {
    duration = settings::FadeDuration(duration);
    engine::FadeGroup* characters = charactersCanvasGroup.get();
    engine::FadeGroup* darken = darkenBg.get();
    // Mirrors FadeOutCharacters. When the duration comes to 0, onComplete runs before this
    // returns, so ShowImage's step then happens within the same call.
    if (duration > 0 && characters) {
        if (darken) engine::DoFade(darken, 1, duration);
        engine::DoFade(characters, 1, duration).OnComplete([onComplete] {
            if (onComplete) onComplete();
        });
        return;
    }
    if (characters) characters->alpha = 1;
    if (darken) darken->alpha = 1;
    if (onComplete) onComplete();
}

void StageManager::ClearStage() {
    // The black, white and sepia overlays are left as they are; ClearStageForNewGame is the one
    // that also switches those off.
    ClearCharacters();
    ClearCloseups();
}

void StageManager::ClearStageForNewGame() {
    ClearStage();
    ToggleSepiaFilter(false);
    SetActive(overlayBlack.get(), false);
    SetActive(overlayWhite.get(), false);
}

void StageManager::FadeToBlack(float duration, Callback onComplete) {
    FadeToColor(overlayBlack.get(), engine::Color::Black(), duration, std::move(onComplete));
}

void StageManager::FadeToWhite(float duration, Callback onComplete) {
    FadeToColor(overlayWhite.get(), engine::Color::White(), duration, std::move(onComplete));
}

void StageManager::FadeFromBlack(float duration, Callback onComplete) {
    FadeFromColor(overlayBlack.get(), duration, std::move(onComplete));
}

void StageManager::FadeFromWhite(float duration, Callback onComplete) {
    FadeFromColor(overlayWhite.get(), duration, std::move(onComplete));
}

void StageManager::FadeToColor(engine::Image* overlay, engine::Color color, float duration,
                               Callback onComplete) {
    // The reduced duration decides the branch below, so a requested fade can become an instant
    // cover.
    duration = settings::FadeDuration(duration);
    ClickInput(false);
    SetActive(overlay, true);
    if (duration > 0) {
        isAnimatingFade_ = true;
        HUDInteractable(false);
        engine::Ref<StageManager> self(this);
        // Runs once the screen is covered: the dialogue box and HUD are then sent away over 0.25
        // seconds, and the caller is told without waiting for them.
        auto done = [self, onComplete] {
            if (StageManager* stage = self.get()) stage->isAnimatingFade_ = false;
            DialogSeam::FadeOut(0.25f, true);
            ToggleHUD(false, 0.25f);
            if (onComplete) onComplete();
        };
        // With no overlay the closing steps still run, so the dialogue box, the HUD and the caller
        // do not wait for a fade that cannot happen.
        if (!overlay) {
            done();
            return;
        }
        engine::DoFade(overlay, 1, duration).From(0.0f).SetEase(engine::Ease::Linear).OnComplete(done);
        return;
    }
    // Assigns the passed colour whole, whereas the animated path changes just the overlay's alpha
    // and keeps its own tint.
    if (overlay) overlay->color = color;
    DialogSeam::FadeOut(0, true);
    ToggleHUD(false, 0);
    if (onComplete) onComplete();
}

// Uncovers the screen in two stages: the overlay fades away, then the dialogue box comes in over
// 0.2 seconds. Clicks, the HUD and onComplete wait for the box, and isAnimatingFade_ stays true
// until then.
void StageManager::FadeFromColor(engine::Image* overlay, float duration, Callback onComplete) {
    duration = settings::FadeDuration(duration);
    ClickInput(false);
    SetActive(overlay, true);
    isAnimatingFade_ = true;
    engine::Ref<StageManager> self(this);
    engine::Ref<engine::Image> cover(overlay);
    auto done = [self, cover, onComplete] {
        DialogSeam::FadeIn(0.2f, [self, onComplete] {
            ClickInput(true);
            ToggleHUD(true, 0.2f);
            if (StageManager* stage = self.get()) stage->isAnimatingFade_ = false;
            if (onComplete) onComplete();
        });
        // The overlay is switched off as soon as the box starts to appear, not when it has
        // finished.
        SetActive(cover.get(), false);
    };
    if (!overlay) {
        done();
        return;
    }
    engine::DoFade(overlay, 0, duration).From(1.0f).SetEase(engine::Ease::Linear).OnComplete(done);
}

// Uncovers the black overlay without touching the dialogue box, the HUD or the click input, so the
// caller stays in charge of those.
void StageManager::FadeFromBlackOnly(float duration, Callback onComplete) {
    duration = settings::FadeDuration(duration);
    engine::Image* overlay = overlayBlack.get();
    SetActive(overlay, true);
    isAnimatingFade_ = true;
    engine::Ref<StageManager> self(this);
    engine::Ref<engine::Image> cover(overlay);
    auto done = [self, cover, onComplete] {
        if (StageManager* stage = self.get()) stage->isAnimatingFade_ = false;
        SetActive(cover.get(), false);
        if (onComplete) onComplete();
    };
    if (!overlay) {
        done();
        return;
    }
    engine::DoFade(overlay, 0, duration).From(1.0f).SetEase(engine::Ease::Linear).OnComplete(done);
}

void StageManager::ToggleLetterBox(bool flag, float duration) {
    duration = settings::FadeDuration(duration);
    if (LetterboxAnimator* bars = letterbox.get()) bars->ToggleLetterbox(flag, duration);
}

void StageManager::ToggleSepiaFilter(bool flag) {
    SetActive(overlaySepia.get(), flag);
}

// --- saving ---

StageManager::State StageManager::GetState() const {
    State state;
    // Creates the list even if nothing gets added, so a saved empty stage differs from a record
    // that has no list at all.
    state.StageShowImagesActive.emplace();
    for (const auto& [key, slot] : closeupImageViews_) {
        StageShowImage* s = slot.get();
        // Slots without a picture are left out. The others are stored as slot and asset joined by
        // a comma, for example "tempbg,forest", which LoadState splits again.
        if (s && !Trim(s->AssetKey()).empty())
            state.StageShowImagesActive->push_back(key + "," + s->AssetKey());
    }
    state.StageCharacters.emplace();
    for (const auto& entry : charactersOnStage_)
        if (StageCharacter* c = entry.second.get()) state.StageCharacters->push_back(c->GetState());
    state.isSepia = IsActive(overlaySepia);
    state.hasBlackOverlay = IsActive(overlayBlack);
    state.hasWhiteOverlay = IsActive(overlayWhite);
    return state;
}

void StageManager::LoadState(const State& state) {
    // The stage is emptied first, so that what is restored replaces the present characters and
    // pictures instead of mixing with them.
    ClearCharacters();
    ClearCloseups();
    if (state.StageShowImagesActive) {
        for (const auto& entry : *state.StageShowImagesActive) {
            if (!entry) continue;
            const std::vector<std::string> parts = story_text::Split(*entry, ",");
            // An entry must split into exactly two parts; "tempbg" alone gives one and is skipped
            // without a message.
            if (parts.size() != 2) continue;
            const std::string slot = Trim(parts[0]), key = Trim(parts[1]);
            // A restored picture never moves the story on: a slot this stage lacks is skipped.
            if (!GetSlot(slot)) {
                engine::Log::Warning("Stage tried to restore image " + key + " inside " + slot +
                                     ", but " + slot + " doesn't exist on the stage");
                continue;
            }
            ShowImage(slot, key, 0, /*continueOnFadeIn=*/false, /*overridePrefix=*/true);
        }
    }
    if (state.StageCharacters) {
        for (const auto& record : *state.StageCharacters) {
            if (!record || !record->Name) continue;
            const std::string& name = *record->Name;
            if (PlayerRuleForbids(name)) continue;
            // Entering builds the character with its default expression, and the record is then
            // applied over it, so the order matters. A record without a name is skipped above,
            // because the name is the key.
            EnterCharacter(name);
            if (StageCharacter* character = GetCharacter(name)) character->LoadState(*record);
        }
    }
    // The bars and curtains are set from the story's variables and not from the record, so those
    // variables need their restored values before this runs.
    ApplyStoryFrame(0);
    ToggleSepiaFilter(state.isSepia);
    // Just the on or off state is restored here; the overlay's colour and alpha stay as they were.
    SetActive(overlayBlack.get(), state.hasBlackOverlay);
    SetActive(overlayWhite.get(), state.hasWhiteOverlay);
}

}  // namespace game
