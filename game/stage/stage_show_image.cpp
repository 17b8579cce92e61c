/*
 * Loads pictures into stage slots, animates them in and out, and continues the story at the right
 * moment. A show goes through LoadImage to RequestImage, whose completion calls OnImageLoaded;
 * that either swaps the picture in a visible slot or starts AnimateIn. A hide runs AnimateOut,
 * then its callback, then CloseView, which releases the asset and deactivates the object. The slot
 * kinds override single steps of this path, so a change to a base step reaches several of them.
 * Opacity and the onScreen_ flags tell a first appearance from a change of picture, and click
 * input is held off during loads and animations.
 */
#include "game/stage/stage_show_image.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/services/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/input/mobile_input.h"
#include "game/story/dialog_port.h"
#include "game/story/story_manager.h"

namespace game {

namespace {

// Loading and animating switch clicks off, so a path that ends one of them has to switch them on
// again or the player cannot click on.
void ToggleImageClickInput(bool flag) {
    DialogSeam::ToggleClickInput(flag);
}

void LogLoadFailure(const AssetLoadHandle& handle) {
    engine::Log::Error("Asset load unsuccessful: " + handle.DebugName() + " - " +
                       std::string(AssetLoadStatusName(handle.Status())));
}

}  // namespace

// --- base slot ---

void StageShowImage::DescribeFields(engine::ComponentTypeBuilder<StageShowImage>& f) {
    f.Field("image", &StageShowImage::image)
        .Field("fadeDuration", &StageShowImage::fadeDuration)
        .Field("maintainState", &StageShowImage::maintainState);
}

void StageShowImage::OnDestroy() {
    // The request's subscriber refers back to this slot: let it go while the slot still lives.
    asyncOperationHandle_.reset();
}

void StageShowImage::ContinueStory() {
    if (StoryManager* story = StoryManager::Instance())
        story->Continue();
    else
        engine::Log::Error("StageShowImage: no StoryManager to continue");
}

// Adds the group on first use, which lets callers use the result without a null check.
engine::FadeGroup* StageShowImage::Group() {
    engine::FadeGroup* group = gameObject()->GetComponent<engine::FadeGroup>();
    if (!group) group = gameObject()->AddComponent<engine::FadeGroup>();
    return group;
}

// Looks the group up directly instead of through Group(), so that merely asking for the opacity
// never adds a component.
float StageShowImage::opacity() const {
    engine::FadeGroup* group = gameObject()->GetComponent<engine::FadeGroup>();
    return group ? group->alpha : 0;
}

// Starts the load and makes its handle the slot's current one. The handle doubles as the request's
// identity: if A is requested and then B, the completion of A finds B's handle in the slot and
// returns without touching the picture.
void StageShowImage::RequestImage(const std::string& key) {
    isLoading_ = true;
    ToggleImageClickInput(false);
    asyncOperationHandle_ = AssetCatalog::LoadAssetAsync<engine::Sprite>(key);
    engine::Ref<StageShowImage> self(this);
    // Held weakly because the callback belongs to the handle itself; a shared_ptr captured here
    // would let the handle keep itself alive.
    std::weak_ptr<Handle> requested = asyncOperationHandle_;
    asyncOperationHandle_->Completed([self, requested, key](Handle& done) {
        StageShowImage* slot = self.get();
        // A later show on the same slot replaced this request; only the newest one shows.
        if (!slot || slot->asyncOperationHandle_ != requested.lock()) return;
        // Worked out before OnImageLoaded, which can continue the story and so start another
        // request or a hide. A load that succeeds with a null sprite raises no PictureShown event.
        const bool shown = done.Status() == AssetLoadStatus::Succeeded && done.Result();
        slot->OnImageLoaded(done);
        if (shown) EventManager::TriggerEvent(events::PictureShown, EventMessage{{keys::name, key}});
    });
}

void StageShowImage::ShowImage(const std::string& assetKey, bool overridePrefix,
                               float fadeDurationIn) {
    fadeDuration = fadeDurationIn;
    // A show while the last picture is still fading out takes the slot over: the hide would
    // close the slot under the new picture's load, and the story would wait on it for ever.
    const bool wasHiding = hiding_.IsRunning();
    if (wasHiding) {
        // The stopped fade-out never gets past its co_await, so neither its onComplete nor its
        // CloseView runs, and the clicks it switched off are given back below.
        StopSequence(hiding_);
        engine::TweenManager::Instance().KillTarget(Group(), false);
        ToggleImageClickInput(true);
    }
    // A slot caught in the middle of hiding counts as inactive and starts again from 0. The alpha
    // set here picks the path after the load: at 1 OnImageLoaded swaps the sprite in place and
    // continues, at 0 it plays AnimateIn.
    const bool wasActive = gameObject()->activeSelf() && !wasHiding;
    gameObject()->SetActive(true);
    Group()->alpha = wasActive ? 1.0f : 0.0f;
    LoadImage(assetKey, overridePrefix);
}

void StageShowImage::LoadImage(const std::string& assetKey, bool overridePrefix) {
    // "cat" becomes "StageImages/cat"; with overridePrefix the key is used as given.
    const std::string key = overridePrefix ? assetKey : kPrefix + assetKey;
    RequestImage(key);
    assetKey_ = key;
}

void StageShowImage::OnImageLoaded(Handle& handle) {
    if (handle.Status() == AssetLoadStatus::Succeeded) {
        if (engine::Image* picture = image.get()) picture->sprite = handle.Result();
        if (opacity() != 0) {
            ToggleImageClickInput(true);
            if (maintainState)
                maintainState = false;
            else
                ContinueStory();
        } else {
            StartSequence(AnimateIn());
        }
    } else {
        LogLoadFailure(handle);
        // Cleared before OnImageMissing, because that may continue the story into a new show on
        // this slot, which sets the flag again.
        isLoading_ = false;
        OnImageMissing();
        return;
    }
    isLoading_ = false;
}

void StageShowImage::OnImageMissing() {
    ToggleImageClickInput(true);
    if (maintainState)
        maintainState = false;
    else
        ContinueStory();
}

// Clicks stay off through the fade and a further second of hold. With a fadeDuration of 0.3 the
// story therefore continues about 1.3 seconds after the load.
engine::Sequence StageShowImage::AnimateIn() {
    engine::Tween fade = engine::DoFade(Group(), 1, fadeDuration).SetEase(engine::Ease::OutQuad);
    co_await fade;
    co_await engine::WaitForSeconds(1);
    ToggleImageClickInput(true);
    if (maintainState)
        maintainState = false;
    else
        ContinueStory();
}

void StageShowImage::HideImage(bool immediate, std::function<void()> onComplete) {
    // Cleared at the start of the hide, so AssetKey() is already empty while the picture is still
    // fading out.
    assetKey_.clear();
    if (!immediate) {
        // The handle is kept so that a new show, or an immediate hide, can stop this fade-out.
        hiding_ = StartSequence(AnimateOut(std::move(onComplete)));
        return;
    }
    // A fade-out left running would reach CloseView later and close whatever the slot shows by
    // then.
    if (hiding_.IsRunning()) StopSequence(hiding_);
    if (onComplete) onComplete();
    CloseView();
}

// Takes onComplete by value so that it lives in the coroutine's frame across the co_await; a
// reference could dangle by then. The fade lasts half of fadeDuration, 0.15 seconds for 0.3.
engine::Sequence StageShowImage::AnimateOut(std::function<void()> onComplete) {
    ToggleImageClickInput(false);
    engine::Tween fade = engine::DoFade(Group(), 0, fadeDuration * 0.5f).SetEase(engine::Ease::OutQuad);
    co_await fade;
    ToggleImageClickInput(true);
    if (onComplete) onComplete();
    CloseView();
}

// The order matters: tweens on the group stop first, the image lets go of its sprite before the
// asset behind it is released, and the object is deactivated last. The inactive state is what
// makes the next ShowImage start from alpha 0.
void StageShowImage::CloseView() {
    engine::TweenManager::Instance().KillTarget(Group(), false);
    if (engine::Image* picture = image.get()) picture->sprite = nullptr;
    assetKey_.clear();
    if (asyncOperationHandle_) AssetCatalog::Release(asyncOperationHandle_);
    asyncOperationHandle_.reset();
    gameObject()->SetActive(false);
}

// --- comic ---

void StageShowComic::DescribeFields(engine::ComponentTypeBuilder<StageShowComic>& f) {
    f.Inherits<StageShowImage>()
        .Field("images", &StageShowComic::images)
        .Field("currFadeDuration", &StageShowComic::currFadeDuration);
}

void StageShowComic::ShowImage(const std::string& assetKey, bool overridePrefix,
                               float fadeDurationIn) {
    if (!onScreen_) {
        gameObject()->SetActive(true);
        Group()->alpha = 0;
    }
    currFadeDuration = fadeDurationIn;
    // Starts at -1, so the first page goes to panel 0. The index moves when the page is requested,
    // not when it arrives, so a page that fails to load still uses up its number.
    ++currIndex_;
    LoadImage(assetKey, overridePrefix);
}

void StageShowComic::LoadImage(const std::string& assetKey, bool overridePrefix) {
    // Comic pages are not part of a saved stage: no AssetKey.
    RequestImage(overridePrefix ? assetKey : kPrefix + assetKey);
}

bool StageShowComic::FillPanel(Handle& handle) {
    if (handle.Status() != AssetLoadStatus::Succeeded) {
        LogLoadFailure(handle);
        return false;
    }
    // With three panels the indices run 0, 1, 2, and the fourth page's 3 wraps to 0. An empty list
    // also gives 0, which is why the index is checked against the size again below.
    if (currIndex_ >= int(images.size())) currIndex_ = 0;
    for (int i = 0; i < int(images.size()); ++i) {
        engine::Image* panel = images[i].get();
        if (!panel || i == currIndex_) continue;
        panel->sprite = nullptr;
        panel->color.a = 0;
    }
    if (currIndex_ < int(images.size())) {
        if (engine::Image* panel = images[currIndex_].get()) {
            panel->preserveAspect = true;
            panel->sprite = handle.Result();
            // Not awaited: the panel fades in on its own while the caller continues the story or
            // fades in the whole group.
            engine::DoFade(panel, 1, currFadeDuration).From(0.0f);
        }
    }
    return true;
}

void StageShowComic::OnImageLoaded(Handle& handle) {
    const bool filled = FillPanel(handle);
    isLoading_ = false;
    if (!filled) {
        OnImageMissing();
        return;
    }
    // On a visible page the story continues at once, while the new panel is still fading in;
    // otherwise AnimateIn continues it after the group's fade.
    if (opacity() != 0) {
        ToggleImageClickInput(true);
        ContinueStory();
    } else {
        StartSequence(AnimateIn());
    }
}

engine::Sequence StageShowComic::AnimateIn() {
    if (onScreen_) co_return;
    ToggleImageClickInput(false);
    engine::Tween fade = engine::DoFade(Group(), 1, currFadeDuration);
    co_await fade;
    // Set only once the fade is complete; from then on ShowImage leaves the group's alpha alone
    // and new pages change just the panels.
    onScreen_ = true;
    ToggleImageClickInput(true);
    ContinueStory();
}

engine::Sequence StageShowComic::AnimateOut(std::function<void()> onComplete) {
    // Before the page is fully on screen this returns at once, without running onComplete or
    // CloseView.
    if (!onScreen_) co_return;
    ToggleImageClickInput(false);
    engine::Tween fade = engine::DoFade(Group(), 0, 0.5f);
    co_await fade;
    if (onComplete) onComplete();
    ToggleImageClickInput(true);
    CloseView();
}

void StageShowComic::CloseView() {
    engine::TweenManager::Instance().KillTarget(Group(), false);
    // The index can lie past the end while a page is loading, since wrapping happens in FillPanel:
    // index 4 with four panels gives min(5, 4) = 4. After a wrap to 0 only the first panel is
    // cleared, which is enough because FillPanel has emptied the others.
    const int filled = std::min(currIndex_ + 1, int(images.size()));
    for (int i = 0; i < filled; ++i) {
        if (engine::Image* panel = images[i].get()) {
            panel->sprite = nullptr;
            panel->color = engine::Color::White().WithAlpha(0);
        }
    }
    currIndex_ = -1;
    onScreen_ = false;
    if (asyncOperationHandle_) AssetCatalog::Release(asyncOperationHandle_);
    asyncOperationHandle_.reset();
    gameObject()->SetActive(false);
}

// --- standalone comic page ---

void StageShowStandaloneComic::DescribeFields(
    engine::ComponentTypeBuilder<StageShowStandaloneComic>& f) {
    f.Inherits<StageShowComic>().Field("nextArrow", &StageShowStandaloneComic::nextArrow);
}

// Finds the button on first use and attaches the click listener once. Update calls this every
// frame, so without listening_ the listeners would pile up and one click would continue the story
// many times.
engine::Button* StageShowStandaloneComic::ContinueButton() {
    if (!button_) button_ = gameObject()->GetComponent<engine::Button>();
    engine::Button* button = button_.get();
    if (button && !listening_) {
        listening_ = true;
        engine::Ref<StageShowStandaloneComic> self(this);
        button->onClick.AddListener([self] {
            if (StageShowStandaloneComic* page = self.get()) page->OnClickContinue();
        });
    }
    return button;
}

// The arrow and the button change together, and the button's interactable flag is also what Update
// reads as "ready". Either object may be absent.
void StageShowStandaloneComic::ToggleReadyToContinue(bool flag) {
    if (engine::GameObject* arrow = nextArrow.get()) arrow->SetActive(flag);
    if (engine::Button* button = ContinueButton()) button->interactable = flag;
}

void StageShowStandaloneComic::ShowImage(const std::string& assetKey, bool overridePrefix,
                                         float fadeDurationIn) {
    ToggleReadyToContinue(false);
    StageShowComic::ShowImage(assetKey, overridePrefix, fadeDurationIn);
}

// Differs from the plain comic in that a loaded page does not continue the story; it only becomes
// ready, and the player's click or key does the rest.
void StageShowStandaloneComic::OnImageLoaded(Handle& handle) {
    if (FillPanel(handle)) {
        if (opacity() != 0) {
            ToggleImageClickInput(true);
            ToggleReadyToContinue(true);
        } else {
            StartSequence(AnimateIn());
        }
    }
    isLoading_ = false;
}

engine::Sequence StageShowStandaloneComic::AnimateIn() {
    if (onScreen_) {
        ToggleReadyToContinue(true);
        co_return;
    }
    ToggleImageClickInput(false);
    engine::Tween fade = engine::DoFade(Group(), 1, currFadeDuration);
    co_await fade;
    onScreen_ = true;
    ToggleReadyToContinue(true);
    ToggleImageClickInput(true);
}

engine::Sequence StageShowStandaloneComic::AnimateOut(std::function<void()> onComplete) {
    if (!onScreen_) co_return;
    // Withdrawn before the fade so that a click or key press during it cannot continue the story.
    ToggleReadyToContinue(false);
    ToggleImageClickInput(false);
    engine::Tween fade = engine::DoFade(Group(), 0, 0.5f);
    co_await fade;
    if (onComplete) onComplete();
    ToggleImageClickInput(true);
    CloseView();
}

// Lets the space key stand in for a click, on release and only while the page is ready. GameFlow
// can veto the key; with no GameFlow the key is accepted.
void StageShowStandaloneComic::Update() {
    engine::Button* button = ContinueButton();
    if (!button || !button->interactable) return;
    if (!MobileInput::GetKeyUp(KeyCode::Space)) return;
    if (GameFlow* game = GameFlow::Current(); game && !game->CanAdvanceStory()) return;
    OnClickContinue();
}

void StageShowStandaloneComic::OnClickContinue() {
    ContinueStory();
}

// --- whiteboard ---

void StageShowWhiteboard::DescribeFields(engine::ComponentTypeBuilder<StageShowWhiteboard>& f) {
    f.Inherits<StageShowImage>();
}

// The duration is ignored because the slide has fixed timings. A board already on screen keeps its
// place and opacity, so only its picture changes.
void StageShowWhiteboard::ShowImage(const std::string& assetKey, bool overridePrefix, float) {
    if (!onScreen_) {
        gameObject()->SetActive(true);
        Group()->alpha = 0;
    }
    LoadImage(assetKey, overridePrefix);
}

engine::Sequence StageShowWhiteboard::AnimateIn() {
    if (onScreen_) {
        ContinueStory();
        co_return;
    }
    ToggleImageClickInput(false);
    engine::TweenSequence slide = engine::TweenManager::Instance().Sequence();
    // Both tweens start at 0: the board slides from 530 to 202 in 0.5 seconds and is opaque after
    // 0.2. With the one-second hold below, the story continues about 1.5 seconds after the start.
    slide.Insert(0, engine::DoLocalMoveX(gameObject(), kShownX, 0.5f)
                        .From(kHiddenX)
                        .SetEase(engine::Ease::OutCirc))
        .Insert(0, engine::DoFade(Group(), 1, 0.2f))
        .SetTarget(this);
    co_await slide;
    // Set before the hold, so a hide that arrives during that second already finds the board on
    // screen and can slide it out.
    onScreen_ = true;
    co_await engine::WaitForSeconds(1);
    ToggleImageClickInput(true);
    if (maintainState) {
        maintainState = false;
        co_return;
    }
    ContinueStory();
}

void StageShowWhiteboard::HideImage(bool immediate, std::function<void()> onComplete) {
    assetKey_.clear();
    if (!immediate) {
        StartSequence(AnimateOut(std::move(onComplete)));
        return;
    }
    // The base HideImage knows nothing of this flag; left set, it would make the next ShowImage
    // skip activating the object and resetting its alpha.
    onScreen_ = false;
    if (onComplete) onComplete();
    CloseView();
}

engine::Sequence StageShowWhiteboard::AnimateOut(std::function<void()> onComplete) {
    if (!onScreen_) co_return;
    ToggleImageClickInput(false);
    engine::TweenSequence slide = engine::TweenManager::Instance().Sequence();
    // The fade starts at 0.25 and lasts 0.25, so it ends together with the slide at 0.5.
    slide.Insert(0, engine::DoLocalMoveX(gameObject(), kHiddenX, 0.5f).SetEase(engine::Ease::InQuad))
        .Insert(0.25f, engine::DoFade(Group(), 0, 0.25f))
        .SetTarget(this);
    co_await slide;
    if (onComplete) onComplete();
    ToggleImageClickInput(true);
    onScreen_ = false;
    CloseView();
}

// --- temporary environment ---

void StageShowTempEnvironment::DescribeFields(
    engine::ComponentTypeBuilder<StageShowTempEnvironment>& f) {
    f.Inherits<StageShowImage>();
}

// Keeps the loaded picture transparent until Show() is called, and neither gives clicks back nor
// continues the story. The co_return is needed to make this a coroutine, since it awaits nothing.
engine::Sequence StageShowTempEnvironment::AnimateIn() {
    Group()->alpha = 0;
    co_return;
}

void StageShowTempEnvironment::Show() {
    Group()->alpha = 1;
}

void StageShowTempEnvironment::OnImageMissing() {
    // At opacity 0 the picture was still waiting for Show(), so nothing is done here. Once
    // visible, the slot behaves like the base one and continues the story after a failed load.
    if (opacity() != 0) StageShowImage::OnImageMissing();
}

}  // namespace game
