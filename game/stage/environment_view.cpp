/*
 * Swaps rooms in and out under this view's object, slides the loaded room sideways in its frame,
 * and plays a timed introduction for it. A move request goes from the event handler to an
 * asynchronous load, then to the swap, which frees the old room before it builds the new one and
 * lets the story go on last. Panning and the introduction both work on the room's anchored x and
 * share the same two limits, one for each edge of the room. Callbacks that may run after the view
 * is gone hold a Ref and test it before use.
 */
#include "game/stage/environment_view.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/services/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "game/assets/asset_catalog.h"
#include "game/core/events.h"
#include "game/core/settings_keys.h"
#include "game/core/game_flow.h"
#include "game/stage/stage_manager.h"
#include "game/story/dialog_port.h"
#include "game/story/story_hold.h"
#include "game/story/story_manager.h"
#include "game/story/story_text.h"

namespace game {

namespace {

// EstablishingShot raises true when it starts and false in the callback that ends it; the two have
// to stay paired, or the request to pause the story is left standing.
void RaiseViewPause(bool pause) {
    EventManager::TriggerEvent(events::PauseStoryProgression,
                               EventMessage{{keys::pauseStoryProgression, pause}});
}

// Tints for the title card: dark goes to parts with "dark" in their name, light to parts with
// "light".
struct TitleColours {
    engine::Color dark, light;
};

// The title must match a key exactly, including case: "Saloon Car" is found, while "saloon car" or
// an empty title gets the fallback. The returned reference stays valid because the table and the
// fallback are both function statics.
const TitleColours& ColoursOf(const std::string& title) {
    static const std::map<std::string, TitleColours> table = {
        {"Saloon Car",
         {{0.8396226f, 0.2545685f, 0.1148541f, 1}, {0.9245283f, 0.7411949f, 0.6148986f, 1}}},
        {"Library Car",
         {{0.4811321f, 0.4783368f, 0.2519135f, 1}, {0.8679245f, 0.8502642f, 0.6427554f, 1}}},
        {"Casino Car",
         {{0.8113208f, 0.0f, 0.4588161f, 1}, {0.8867924f, 0.7487540f, 0.8126778f, 1}}},
        {"Lounge Car",
         {{0.6415094f, 0.0905197f, 0.0f, 1}, {0.8773585f, 0.7532311f, 0.7076807f, 1}}},
        {"Conductor Car",
         {{0.0627451f, 0.1450980f, 0.1647059f, 1}, {0.8032296f, 0.9150943f, 0.7294856f, 1}}},
    };
    static const TitleColours fallback = {{0.6078432f, 0.5411765f, 0.3529412f, 1},
                                          {0.8666667f, 0.8352942f, 0.6862745f, 1}};
    auto found = table.find(title);
    return found == table.end() ? fallback : found->second;
}

// A child counts as a room when Find("Characters") yields something on it, and the first such
// child wins. Null means that the view starts without a room.
engine::GameObject* RoomUnder(engine::GameObject& view) {
    for (engine::GameObject* child : view.children())
        if (child->Find("Characters")) return child;
    return nullptr;
}

}  // namespace

// The strings repeat the member names by hand, so renaming a member does not rename its field.
void EnvironmentView::DescribeFields(engine::ComponentTypeBuilder<EnvironmentView>& f) {
    f.Field("sceneUI", &EnvironmentView::sceneUI)
        .Field("panLeft", &EnvironmentView::panLeft)
        .Field("panRight", &EnvironmentView::panRight)
        .Field("frameRect", &EnvironmentView::frameRect)
        .Field("frameBleed", &EnvironmentView::frameBleed)
        .Field("maxPanPercent", &EnvironmentView::maxPanPercent)
        .Field("screenShake", &EnvironmentView::screenShake)
        .Field("roomNameText", &EnvironmentView::roomNameText)
        .Field("roomNameRoot", &EnvironmentView::roomNameRoot);
}

engine::Color EnvironmentView::GetDarkRoomTitleColor(const std::string& roomname) {
    return ColoursOf(roomname).dark;
}

engine::Color EnvironmentView::GetLightRoomTitleColor(const std::string& roomname) {
    return ColoursOf(roomname).light;
}

// --- lifecycle ---

void EnvironmentView::Awake() {
    // A room may already sit under the view before any move is requested. It is adopted here, but
    // environmentKey_ stays empty because no asset key is known for it.
    if (engine::GameObject* room = RoomUnder(*gameObject())) {
        fullEnvironment_ = room;
        if (engine::GameObject* c = room->Find("Characters"))
            characters_ = c->GetComponent<engine::FadeGroup>();
        UpdatePanningBounds();
        // Remembers where the room rests before anyone pans it; PanLeft and PanRight stop at this
        // x when a step would carry them past it.
        originalPanX_ = PanX();
    } else {
        // With no room the height reads as 0, so this call hides both pan buttons.
        UpdatePanningBounds();
    }
}

void EnvironmentView::Start() {
    // The click handlers keep a Ref instead of a bare this, so a click that comes after the view
    // has gone does nothing.
    engine::Ref<EnvironmentView> self(this);
    if (engine::Button* left = panLeft.get())
        left->onClick.AddListener([self] {
            if (EnvironmentView* view = self.get()) view->PanLeft();
        });
    if (engine::Button* right = panRight.get())
        right->onClick.AddListener([self] {
            if (EnvironmentView* view = self.get()) view->PanRight();
        });
}

void EnvironmentView::OnEnable() {
    EventManager::StartListening(events::MoveToEnvironment,
                                 EventListener::Of<&EnvironmentView::OnMoveToEnvironment>(this));
    EventManager::StartListening(events::DoEstablishingShot,
                                 EventListener::Of<&EnvironmentView::DoEstablishingShot>(this));
}

// Each listener is built from the same method and object as in OnEnable, so that the stop call
// names the one that was started. Add or remove events in both places together.
void EnvironmentView::OnDisable() {
    EventManager::StopListening(events::MoveToEnvironment,
                                EventListener::Of<&EnvironmentView::OnMoveToEnvironment>(this));
    EventManager::StopListening(events::DoEstablishingShot,
                                EventListener::Of<&EnvironmentView::DoEstablishingShot>(this));
}

// --- switching rooms ---

void EnvironmentView::OnMoveToEnvironment(EventMessage* message) {
    // Taps go off before the load starts. The failure path turns them on again, and so does
    // SwitchTo when the room is entered in conversation.
    DialogSeam::ToggleClickInput(false);
    const std::string destination = MessageGet<std::string>(message, keys::DestinationKey).value_or("");
    // A story command's claim on the story: the room's knot takes the story over, a room that
    // does not load gives it back.
    std::shared_ptr<StoryHold> hold = StoryHold::TakeRaised();
    if (destination == environmentKey_) {
        if (hold) hold->Resume();  // already here: the story goes on after the command
        return;
    }
    // Both flags default to true: a message that carries just a destination sends the story to the
    // room's knot and keeps the stage up.
    const bool goToTopKnot = MessageGet<bool>(message, keys::GoToTopKnot).value_or(true);
    const bool inConversation = MessageGet<bool>(message, keys::InConversation).value_or(true);
    EventManager::TriggerEvent(events::ShowLoadingScreen);
    // A destination "Attic" becomes the key "Environments/Attic"; SwitchTo strips the prefix again
    // to get the knot name "Attic".
    const std::string assetKey = kPrefix + destination;
    auto handle = AssetCatalog::LoadAssetAsync<engine::ObjectTemplate>(assetKey);
    engine::Ref<EnvironmentView> self(this);
    // The hold is captured by value, so the claim on the story lives until the load has finished,
    // however long that takes.
    handle->Completed([self, assetKey, goToTopKnot, inConversation, hold](TemplateHandle& done) {
        if (EnvironmentView* view = self.get())
            view->OnEnvironmentLoaded(done, assetKey, goToTopKnot, inConversation, hold);
    });
}

void EnvironmentView::OnEnvironmentLoaded(TemplateHandle& handle, const std::string& assetKey,
                                          bool goToTopKnot, bool inConversation,
                                          const std::shared_ptr<StoryHold>& hold) {
    // Success needs both the status and a template. Until SwitchTo runs, the old room has not been
    // touched, which is what lets the failure path below simply carry on in it.
    if (handle.Status() == AssetLoadStatus::Succeeded && handle.Result()) {
        if (hold) hold->HandOver();  // the room's knot continues the story
        SwitchTo(handle, assetKey, goToTopKnot, inConversation);
        return;
    }
    engine::Log::Error("Failed to load " + assetKey);
    // The game goes on in the room it was in: the loading screen comes down, taps come back,
    // and a story that asked for the room continues after its command.
    EventManager::TriggerEvent(events::HideLoadingScreen);
    DialogSeam::ToggleClickInput(true);
    if (hold) {
        hold->Fail("no room \"" + story_text::RemoveAll(assetKey, kPrefix) + "\"");
    } else if (goToTopKnot) {
        // Without a hold, the story is pushed on here just when the move was meant to take it to a
        // knot; with goToTopKnot false it is left where it is. Continue also needs a story to be
        // loaded.
        if (StoryManager* story = StoryManager::Instance(); story && story->story())
            story->Continue();
    }
}

// UnloadCurrentEnvironment clears the key and both references, so it has to run before they are
// filled in for the new room. Called after that, it would release the room just made.
void EnvironmentView::SwitchTo(TemplateHandle& handle, const std::string& assetKey,
                               bool goToTopKnot, bool inConversation) {
    StageManager* stage = StageManager::Instance();
    if (stage) stage->ToggleStage(true, 0);
    if (GameFlow* game = GameFlow::Current()) game->UnloadActiveScreen();
    UnloadCurrentEnvironment();
    engine::GameObject* room = engine::Instantiate(handle.Result(), gameObject());
    if (!room) {
        engine::Log::Error("Failed to load " + assetKey);
        EventManager::TriggerEvent(events::HideLoadingScreen);
        DialogSeam::ToggleClickInput(true);
        return;
    }
    room->SetAsFirstSibling();
    environmentKey_ = assetKey;
    EventManager::TriggerEvent(events::PictureShown, EventMessage{{keys::name, assetKey}});
    // Cleared first, so that a room without "Characters" leaves null here and ToggleCharacters
    // does nothing.
    characters_ = nullptr;
    if (engine::GameObject* c = room->Find("Characters"))
        characters_ = c->GetComponent<engine::FadeGroup>();
    fullEnvironment_ = room;
    UpdatePanningBounds();
    EventManager::TriggerEvent(events::HideLoadingScreen);
    // The stage and taps are settled before the story goes on at the room's knot, so that what
    // the knot starts (a line opening the box with taps off until it is revealed, a shot) is
    // not undone afterwards.
    if (inConversation) {
        // In conversation the stage stays up and the room's own characters are hidden; otherwise
        // the stage goes down and they are shown. Both changes use a duration of 0 and so happen
        // at once.
        ToggleCharacters(false, 0);
        DialogSeam::ToggleClickInput(true);
    } else {
        if (stage) stage->ToggleStage(false, 0);
        ToggleCharacters(true, 0);
    }
    if (goToTopKnot) {
        // Overrides the branch above: with inConversation false and goToTopKnot true, the stage is
        // down and the room's characters end at alpha 0. GoToKnot comes last because it may start
        // lines or shots at once.
        ToggleCharacters(false, 0);
        if (StoryManager* story = StoryManager::Instance())
            story->GoToKnot(story_text::RemoveAll(environmentKey_, kPrefix));
    }
}

// Does nothing when no room is loaded. The instance is released through the local pointer, then
// the references are dropped, after which PanX reads 0 and UpdatePanningBounds sees nothing to
// pan.
void EnvironmentView::UnloadCurrentEnvironment() {
    engine::GameObject* room = fullEnvironment_.get();
    if (!room) return;
    environmentKey_.clear();
    AssetCatalog::ReleaseInstance(room);
    fullEnvironment_ = nullptr;
    characters_ = nullptr;
    // The runner's track is turned off here once the runner shell is in the game.
}

// Input switches at once even when the fade takes time. A duration of 0 or less sets the alpha
// directly, without a tween; a room without a character group is ignored.
void EnvironmentView::ToggleCharacters(bool flag, float fadeDuration) {
    engine::FadeGroup* group = characters_.get();
    if (!group) return;
    group->interactable = flag;
    if (fadeDuration > 0)
        engine::DoFade(group, flag ? 1.0f : 0.0f, fadeDuration);
    else
        group->alpha = flag ? 1.0f : 0.0f;
}

// Input is cut or restored immediately, while the alpha takes 0.3 s to follow.
void EnvironmentView::ToggleUI(bool flag) {
    engine::FadeGroup* ui = sceneUI.get();
    if (!ui) return;
    ui->interactable = flag;
    engine::DoFade(ui, flag ? 1.0f : 0.0f, 0.3f);
}

// --- panning ---

float EnvironmentView::PanX() const {
    engine::GameObject* room = fullEnvironment_.get();
    // The x gets more negative as the view moves right along the room. No room, or one without a
    // rect, reads as 0.
    return room && room->rectTransform() ? room->rectTransform()->anchoredPosition.x : 0;
}

void EnvironmentView::SetPanX(float x) {
    engine::GameObject* room = fullEnvironment_.get();
    if (room && room->rectTransform()) room->rectTransform()->anchoredPosition.x = x;
}

// The rect's width is used when positive, and sizeDelta.x stands in otherwise. With no room the
// frame's width is returned, as if the room fitted exactly.
float EnvironmentView::PanoramaWidth() const {
    engine::GameObject* room = fullEnvironment_.get();
    if (!room || !room->rectTransform()) return FrameWidth();
    const engine::RectTransform& rt = *room->rectTransform();
    return rt.rect.width > 0 ? rt.rect.width : rt.sizeDelta.x;
}

// Returns 0 without a room, which UpdatePanningBounds tests before it divides by the height.
float EnvironmentView::PanoramaHeight() const {
    engine::GameObject* room = fullEnvironment_.get();
    if (!room || !room->rectTransform()) return 0;
    const engine::RectTransform& rt = *room->rectTransform();
    return rt.rect.height > 0 ? rt.rect.height : rt.sizeDelta.y;
}

float EnvironmentView::FrameWidth() const {
    engine::GameObject* frame = frameRect.get();
    // A width of 1920 is assumed when no frame is set or it has no rect.
    if (!frame || !frame->rectTransform()) return 1920;
    const engine::RectTransform& rt = *frame->rectTransform();
    return rt.rect.width > 0 ? rt.rect.width : rt.sizeDelta.x;
}

void EnvironmentView::UpdatePanningBounds() {
    auto show = [](const engine::Ref<engine::Button>& button, bool flag) {
        if (engine::Button* b = button.get()) b->gameObject()->SetActive(flag);
    };
    const float height = PanoramaHeight();
    // The height test stands before the division so that 0 is never a divisor. A 1920 x 1080 room
    // has a ratio of 1.78 and gets no buttons; a 3840 x 1080 room has 3.56 and can pan.
    if (!fullEnvironment_ || height <= 0 || PanoramaWidth() / height < 1.8f) {
        show(panLeft, false);
        show(panRight, false);
        return;
    }
    const float x = PanX(), W = PanoramaWidth(), F = FrameWidth(), B = frameBleed;
    // For a room 3840 wide, a frame of 1920 and a bleed of 30, x runs from -30 to -1890. Left
    // shows below -80 and right above -1840: the 50 units of slack hide a button when its edge is
    // nearly reached.
    show(panLeft, x < -B - 50);
    show(panRight, x > -W + F + B + 50);
}

// One step is 0.9 of the frame by default, clamped at the left edge. With a frame of 1920, a press
// at -1890 aims for -162; if the room rests at -960, that step would cross it, so the pan stops at
// -960 and the next press goes on from there.
void EnvironmentView::PanLeft() {
    const float x = PanX(), F = FrameWidth(), B = frameBleed, O = originalPanX_;
    float target = std::min(x + F * maxPanPercent, -B);
    if (target > O && x < O) target = O;
    DoPan(target);
}

// Mirror of PanLeft. In a 3840 room resting at -960, a press at -30 aims for -1758 and stops at
// -960; the next aims for -2688 and is clamped to the right edge at -1890.
void EnvironmentView::PanRight() {
    const float x = PanX(), W = PanoramaWidth(), F = FrameWidth(), B = frameBleed,
                O = originalPanX_;
    float target = std::max(x - F * maxPanPercent, -W + F + B);
    if (target < O && x > O) target = O;
    DoPan(target);
}

// The scene UI is off from here until OnPanComplete. The time grows with the distance: from -30 to
// -1758 is 1728 units, and at 0.0004 s each that takes about 0.69 s.
void EnvironmentView::DoPan(float targetX) {
    ToggleUI(false);
    const float x = PanX();
    // With "ReducedMotion" the view cuts to the other side instead of gliding there.
    const float duration = settings::ReducedMotionOn()
                               ? 0.05f
                               : std::abs(std::abs(targetX) - std::abs(x)) * 0.0004f;
    engine::Ref<EnvironmentView> self(this);
    engine::DoAnchorPosX(fullEnvironment_.get(), targetX, duration)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([self] {
            if (EnvironmentView* view = self.get()) view->OnPanComplete();
        });
}

// The buttons are worked out from the final x before the UI fades back, so the right ones are
// there when it appears.
void EnvironmentView::OnPanComplete() {
    UpdatePanningBounds();
    ToggleUI(true);
}

// --- the establishing shot ---

void EnvironmentView::DoEstablishingShot(EventMessage* message) {
    // Written before the sequence starts, because EstablishingShot reads the title back from this
    // text to choose the card's colours.
    if (engine::Text* title = roomNameText.get())
        title->text = MessageGet<std::string>(message, keys::Title).value_or("");
    StartSequence(EstablishingShot());
}

// Puts the whole shot on one timeline, waits for it, then hands over to the dialogue box. All
// times are seconds from the start of the shot. The closing fade is not awaited, so playingShot_
// drops without waiting for its callback.
engine::Sequence EnvironmentView::EstablishingShot() {
    playingShot_ = true;
    RaiseViewPause(true);
    StageManager* stage = StageManager::Instance();
    if (stage) stage->ToggleStage(true, 0);

    const float E = PanX(), W = PanoramaWidth(), F = FrameWidth(), B = frameBleed;
    const float L = -B, R = -W + F + B;
    const float dL = std::abs(E - L), dR = std::abs(E - R);
    float start = E;
    // Starts from the farther edge if that is more than 400 away. With edges at -30 and -1890 and
    // the room resting at -1200, the distances are 1170 and 690, so the pan starts at -30. Equal
    // distances keep the room still.
    if (dL > dR && dL > 400)
        start = L;
    else if (dR > 400 && dR > dL)
        start = R;
    if (settings::ReducedMotionOn()) start = E;  // the room is shown still, without a pan
    SetPanX(start);

    if (engine::FadeGroup* ui = sceneUI.get()) {
        ui->interactable = false;
        ui->alpha = 0;
    }
    GameFlow* game = GameFlow::Current();
    if (game) game->ToggleHUD(false, 0);

    engine::TweenSequence shot = engine::TweenManager::Instance().Sequence();
    shot.SetTarget(this);
    float revealLength;
    // A still room gets a 1 s interval, so the timeline is not empty even without a title card,
    // and a shorter reveal from black. A pan takes 5 s and is revealed over 3.
    if (std::abs(start - E) < 1e-3f) {
        shot.AppendInterval(1);
        revealLength = 2;
    } else {
        shot.Insert(0, engine::DoAnchorPosX(fullEnvironment_.get(), E, 5)
                           .From(start)
                           .SetEase(engine::Ease::OutQuad));
        revealLength = 3;
    }

    std::vector<engine::GameObject*> stars, backings;
    engine::GameObject* card = roomNameRoot.get();
    const std::string title = roomNameText ? roomNameText->text : std::string();
    if (card) {
        card->SetActive(true);
        const engine::Color dark = GetDarkRoomTitleColor(title);
        const engine::Color light = GetLightRoomTitleColor(title);
        for (engine::GameObject* part : card->children()) {
            const std::string name = story_text::ToLower(part->name());
            if (engine::Image* image = part->GetComponent<engine::Image>()) {
                // Colour and role are decided separately: "Dark Star" is tinted dark here and also
                // joins the stars below. "dark" is tested first, so it wins in a name that
                // contains both.
                if (name.find("dark") != std::string::npos)
                    image->color = dark;
                else if (name.find("light") != std::string::npos)
                    image->color = light;
            }
            if (name.find("star") != std::string::npos || name.find("circle") != std::string::npos)
                stars.push_back(part);
            else if (name.find("backing") != std::string::npos)
                backings.push_back(part);
        }
        // This order decides which star pops up first.
        std::stable_sort(stars.begin(), stars.end(), [](engine::GameObject* a, engine::GameObject* b) {
            if (a->GetSiblingIndex() != b->GetSiblingIndex())
                return a->GetSiblingIndex() < b->GetSiblingIndex();
            return a->transform().localPosition.x < b->transform().localPosition.x;
        });
        // Scaled to nothing now, so that no part shows before its own tween begins.
        for (engine::GameObject* part : stars) part->transform().localScale = {0, 0, 1};
        for (engine::GameObject* part : backings) part->transform().localScale = {0, 0, 1};
        const float n = float(stars.size());
        // The starts are spread over one second, however many stars there are: four begin at 2.5,
        // 2.75, 3.0 and 3.25. With no stars the loop is skipped, so n is not used as a divisor at
        // 0.
        for (size_t i = 0; i < stars.size(); ++i)
            shot.Insert(2.5f + float(i) / n,
                        engine::DoScale(stars[i], 1, 0.25f).SetEase(engine::Ease::OutBack));
        for (engine::GameObject* part : backings)
            shot.Insert(3.0f, engine::DoScale(part, 1, 0.25f).SetEase(engine::Ease::OutBack));
        // The name fades in from 3.5 to 4.0, after the backings have grown, and is gone by 7.25,
        // just as the parts start to shrink.
        if (engine::Text* text = roomNameText.get()) {
            shot.Insert(3.5f, engine::DoFade(text, 1, 0.5f).From(0.0f));
            shot.Insert(7.0f, engine::DoFade(text, 0, 0.25f));
        }
        for (engine::GameObject* part : backings)
            shot.Insert(7.25f, engine::DoScale(part, 0, 0.25f).SetEase(engine::Ease::OutBack));
        for (engine::GameObject* part : stars)
            shot.Insert(7.25f, engine::DoScale(part, 0, 0.4f).SetEase(engine::Ease::InBack));
    }

    if (stage) {
        stage->ToggleLetterBox(true, 0);
        stage->FadeFromBlackOnly(revealLength, nullptr);
    }
    // Many frames pass here, so the code below looks up the card, stage, HUD and story afresh
    // instead of using the pointers from above.
    co_await shot;

    if (engine::GameObject* c = roomNameRoot.get()) c->SetActive(false);
    DialogSeam::FadeIn(0.2f, [] {
        if (StageManager* s = StageManager::Instance()) s->ToggleLetterBox(false, 0.5f);
        if (GameFlow* g = GameFlow::Current()) g->ToggleHUD(true, 0.5f);
        // The story waits the same 0.5 s that the letterbox and the HUD take to change.
        if (StoryManager* story = StoryManager::Instance()) story->DelayedContinue(0.5f);
        RaiseViewPause(false);
    });
    playingShot_ = false;
}

}  // namespace game
