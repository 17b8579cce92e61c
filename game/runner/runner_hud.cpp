/*
 * Shows the player the state of a run and plays its sounds. The controls check is a coroutine that
 * only waits on two flags, while Update and the touch handlers set them from input once
 * awaitingInput is on. The progress bar, ring counter and sound player are driven by events
 * instead: they subscribe in OnEnable, unsubscribe in OnDisable, and turn each message into a
 * fill, a text or a clip. Message values that are missing fall back to a default or leave the last
 * value standing.
 */
#include "game/runner/runner_hud.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/audio.h"
#include "engine/services/application.h"
#include "engine/services/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "game/assets/asset_catalog.h"
#include "game/audio/audio_manager.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/input/mobile_input.h"

namespace game {

namespace {

// Gives an object a short bump of 0.15 on x and y, leaving z alone. The tween outlives this call,
// so its getter and setter go through a Ref; if the object is destroyed midway, the getter returns
// unit scale and the setter does nothing.
void PunchScale(engine::GameObject* object) {
    if (!object) return;
    engine::Ref<engine::GameObject> keep(object);
    engine::TweenManager::Instance().Punch(
        object,
        [keep] {
            engine::GameObject* o = keep.get();
            return o ? o->transform().localScale : engine::Vector3{1, 1, 1};
        },
        [keep](engine::Vector3 v) {
            if (engine::GameObject* o = keep.get()) o->transform().localScale = v;
        },
        {1.15f - 1, 1.15f - 1, 0}, 0.25f, 10, 1);
}

void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (engine::GameObject* g = o.get()) g->SetActive(active);
}

// The pairs of the controls check: (letter, arrow) and their picture index.
struct Pair {
    KeyCode letter, arrow;
    int index;
};
// The index is added to arrowKeySpriteOffset, which is 0 for the arrow pictures and 5 for the
// letters. Pressing A with the letters showing gives 5 + 2 = picture 7. Indexes start at 1 because
// 0 and 5 are the idle pictures.
constexpr Pair kPairs[] = {{KeyCode::S, KeyCode::DownArrow, 1},
                           {KeyCode::A, KeyCode::LeftArrow, 2},
                           {KeyCode::D, KeyCode::RightArrow, 3},
                           {KeyCode::W, KeyCode::UpArrow, 4}};

}  // namespace

// ---- controls check

void RunnerInputCheck::DescribeFields(engine::ComponentTypeBuilder<RunnerInputCheck>& f) {
    f.Field("_canvasGroup", &RunnerInputCheck::_canvasGroup)
        .Field("_arrowKeysImg", &RunnerInputCheck::_arrowKeysImg)
        .Field("_spaceBarImg", &RunnerInputCheck::_spaceBarImg)
        .Field("_arrowKeysOK", &RunnerInputCheck::_arrowKeysOK)
        .Field("_spaceBarOK", &RunnerInputCheck::_spaceBarOK)
        .Field("arrowKeysSprites", &RunnerInputCheck::arrowKeysSprites)
        .Field("spaceBarSprites", &RunnerInputCheck::spaceBarSprites)
        .Field("touchArrowSprites", &RunnerInputCheck::touchArrowSprites)
        .Field("touchSpaceSprites", &RunnerInputCheck::touchSpaceSprites)
        .Field("readyText", &RunnerInputCheck::readyText)
        .Field("startText", &RunnerInputCheck::startText)
        .Field("arrowWasdSwitchRate", &RunnerInputCheck::arrowWasdSwitchRate)
        .Field("holdDuration", &RunnerInputCheck::holdDuration);
}

// Completes when both controls have been tried, and the caller then starts the level. All progress
// is reset first, so the panel can be used again for another run.
engine::Sequence RunnerInputCheck::WaitForInputCheck() {
    SetActive(readyText, true);
    SetActive(startText, false);
    SetActive(_arrowKeysOK, false);
    SetActive(_spaceBarOK, false);
    arrowKeysReady = spaceBarReady = false;
    // -1 means no direction is being held; 0 or more is the time the hold began.
    timeArrowPressStart = -1;
    lastArrowKeyWasdSwitch = engine::Time::time();
    // The idle pictures of this device's set (keys, or the pad and JUMP on a touch device).
    ShowArrowPicture(arrowKeySpriteOffset);
    // Passing false only sets the idle picture and cannot mark the space bar as ready.
    SpaceStep(false);
    if (engine::FadeGroup* group = _canvasGroup.get()) {
        group->alpha = 0;
        engine::DoFade(group, 1, 0.3f);
    }
    // Input is accepted from the next frame on, so a key that went down in the frame that opened
    // the panel does not start a hold.
    co_await engine::NextFrame();
    awaitingInput = true;
    while (true) {
        if (arrowKeysReady && spaceBarReady) {
            // Leaves the second confirmation on screen for half a second before the text changes.
            co_await engine::WaitForSeconds(0.5f);
            break;
        }
        co_await engine::NextFrame();
    }
    // Closed before the start text appears, so Update and the touch handlers no longer change the
    // pictures.
    awaitingInput = false;
    SetActive(readyText, false);
    SetActive(startText, true);
    PunchScale(startText.get());
    co_await engine::WaitForSeconds(1.25f);
    if (engine::FadeGroup* group = _canvasGroup.get()) {
        engine::Ref<engine::GameObject> self(gameObject());
        // The fade is not awaited: the sequence ends here and the level starts while the panel is
        // still fading. The panel switches itself off when the fade completes, through a Ref in
        // case it has been destroyed by then.
        engine::DoFade(group, 0, 0.3f).OnComplete([self] {
            if (engine::GameObject* o = self.get()) o->SetActive(false);
        });
    } else {
        gameObject()->SetActive(false);
    }
}

void RunnerInputCheck::SpaceStep(bool held) {
    if (held) {
        // The bump plays once, on the first press, because spaceBarReady is set just below and
        // never cleared by a release. Later calls only swap the picture.
        if (!spaceBarReady && _spaceBarOK) PunchScale(_spaceBarOK->parent());
        SetActive(_spaceBarOK, true);
        spaceBarReady = true;
    }
    const size_t picture = held ? 1 : 0;
    // Picture 0 is idle and 1 is pressed in both sets. A set that is too short leaves the current
    // picture in place.
    const auto& pictures = TouchPictures() ? touchSpaceSprites : spaceBarSprites;
    if (engine::Image* image = _spaceBarImg.get(); image && picture < pictures.size())
        image->sprite = pictures[picture];
}

// The touch pictures are used only when both sets are complete: five for the pad (idle and four
// directions) and two for the jump button. ShowArrowPicture relies on this when it indexes without
// a bounds check.
bool RunnerInputCheck::TouchPictures() const {
    return engine::Application::isMobilePlatform() && touchArrowSprites.size() == 5 &&
           touchSpaceSprites.size() == 2;
}

void RunnerInputCheck::ShowArrowPicture(int index) {
    engine::Image* image = _arrowKeysImg.get();
    if (!image || index < 0) return;
    if (TouchPictures()) {
        // The touch set has no separate letter pictures, so the remainder folds both halves
        // together: 7 becomes 2, and the idle 5 becomes 0.
        image->sprite = touchArrowSprites[size_t(index % 5)];
        return;
    }
    if (size_t(index) < arrowKeysSprites.size()) image->sprite = arrowKeysSprites[size_t(index)];
}

void RunnerInputCheck::ArrowsReady() {
    SetActive(_arrowKeysOK, true);
    arrowKeysReady = true;
    if (_arrowKeysOK) PunchScale(_arrowKeysOK->parent());
}

void RunnerInputCheck::Update() {
    if (!awaitingInput) return;
    const float now = engine::Time::time();
    SpaceStep(MobileInput::GetKey(KeyCode::Space));

    const bool a = MobileInput::GetKey(KeyCode::LeftArrow) ||
                   MobileInput::GetKey(KeyCode::RightArrow) ||
                   MobileInput::GetKey(KeyCode::UpArrow) || MobileInput::GetKey(KeyCode::DownArrow);
    const bool b = MobileInput::GetKey(KeyCode::W) || MobileInput::GetKey(KeyCode::A) ||
                   MobileInput::GetKey(KeyCode::S) || MobileInput::GetKey(KeyCode::D);
    // While no direction is held and the arrows are not yet confirmed, the idle picture alternates
    // between arrows and letters every arrowWasdSwitchRate seconds.
    if (!a && !b && !arrowKeysReady && now - lastArrowKeyWasdSwitch >= arrowWasdSwitchRate) {
        arrowKeySpriteOffset = arrowKeySpriteOffset == 0 ? 5 : 0;
        lastArrowKeyWasdSwitch = now;
        ShowArrowPicture(arrowKeySpriteOffset);
    }
    // The picture set follows the keys in use. With both kinds held the arrows win, because their
    // block runs second. Renewing the time stamp holds off the idle swap for a full interval after
    // the keys are let go.
    if (b) {
        arrowKeySpriteOffset = 5;
        lastArrowKeyWasdSwitch = now;
    }
    if (a) {
        arrowKeySpriteOffset = 0;
        lastArrowKeyWasdSwitch = now;
    }
    bool released = false;
    for (const Pair& p : kPairs) {
        if (MobileInput::GetKeyDown(p.letter) || MobileInput::GetKeyDown(p.arrow)) {
            // Each new press restarts the hold, so moving to another direction counts from zero
            // again.
            timeArrowPressStart = now;
            ShowArrowPicture(arrowKeySpriteOffset + p.index);
        }
        released = released || MobileInput::GetKeyUp(p.letter) || MobileInput::GetKeyUp(p.arrow);
    }
    // Letting go of any direction key cancels the hold, even if another is still down. Handled
    // after the loop, so a release wins over a press in the same frame.
    if (released) {
        timeArrowPressStart = -1;
        ShowArrowPicture(arrowKeySpriteOffset);
    }
    // With a holdDuration of 0.5, a press at time 10.0 is confirmed on the first frame at or after
    // 10.5. The ready flag keeps ArrowsReady, and its bump, to one run per check.
    if (!arrowKeysReady && timeArrowPressStart >= 0 && now - timeArrowPressStart >= holdDuration)
        ArrowsReady();
}

void RunnerInputCheck::TouchSpace(bool pressed) {
    if (awaitingInput) SpaceStep(pressed);
}

// Feeds the same hold timer as the keys, so Update decides when a touch has lasted long enough.
void RunnerInputCheck::TouchArrow(int direction, bool pressed) {
    if (!awaitingInput) return;
    if (pressed) {
        arrowKeySpriteOffset = 0;
        timeArrowPressStart = engine::Time::time();
        // Directions 0 to 3 become pictures 1 to 4, and the clamp keeps other values within that
        // range.
        ShowArrowPicture(std::clamp(direction + 1, 1, 4));
    } else {
        timeArrowPressStart = -1;
        ShowArrowPicture(arrowKeySpriteOffset);
    }
}

// ---- progress bar

void RunnerProgressBar::DescribeFields(engine::ComponentTypeBuilder<RunnerProgressBar>& f) {
    f.Field("fillBar", &RunnerProgressBar::fillBar)
        .Field("tovrinIcon", &RunnerProgressBar::tovrinIcon)
        .Field("defaultSprite", &RunnerProgressBar::defaultSprite)
        .Field("outfitSprite", &RunnerProgressBar::outfitSprite);
}

void RunnerProgressBar::OnEnable() {
    EventManager::StartListening(events::RunnerUpdateProgress,
                                 EventListener::Of<&RunnerProgressBar::OnUpdateFill>(this));
    EventManager::StartListening(events::RunnerResetLevel,
                                 EventListener::Of<&RunnerProgressBar::OnResetLevel>(this));
    // The icon is chosen again on each enable, from the environment the flow reports at that
    // moment. With no flow the default is used, and an unset sprite leaves the scene's own
    // picture.
    if (engine::Image* icon = tovrinIcon.get()) {
        GameFlow* flow = GameFlow::Current();
        const bool finalPush = flow && flow->GetEnvironmentName() == "Final_Push";
        const auto& sprite = finalPush ? outfitSprite : defaultSprite;
        if (sprite) icon->sprite = sprite;
    }
}

void RunnerProgressBar::OnDisable() {
    EventManager::StopListening(events::RunnerUpdateProgress,
                                EventListener::Of<&RunnerProgressBar::OnUpdateFill>(this));
    EventManager::StopListening(events::RunnerResetLevel,
                                EventListener::Of<&RunnerProgressBar::OnResetLevel>(this));
}

void RunnerProgressBar::SetFill(float progress) {
    engine::GameObject* fill = fillBar.get();
    if (!fill || !fill->rectTransform()) return;
    // Progress becomes the right-hand anchor as a fraction of the parent's width, so 0.25 puts the
    // edge a quarter of the way across. The value is not clamped here.
    fill->rectTransform()->anchorMax.x = progress;
}

void RunnerProgressBar::OnUpdateFill(EventMessage* message) {
    SetFill(MessageGet<float>(message, keys::progress).value_or(0));
}

void RunnerProgressBar::OnResetLevel(EventMessage*) {
    SetFill(0);
}

// ---- ring counter

void RunnerRingsCounter::DescribeFields(engine::ComponentTypeBuilder<RunnerRingsCounter>& f) {
    f.Field("text", &RunnerRingsCounter::text)
        .Field("ringsToWin", &RunnerRingsCounter::ringsToWin)
        .Field("rings", &RunnerRingsCounter::rings);
}

void RunnerRingsCounter::OnEnable() {
    EventManager::StartListening(events::RunnerUpdateRings,
                                 EventListener::Of<&RunnerRingsCounter::OnUpdateRings>(this));
    EventManager::StartListening(events::RunnerSetRingsToWin,
                                 EventListener::Of<&RunnerRingsCounter::OnSetRingsToWin>(this));
    // Events sent while the counter was disabled were not heard, so the text is redrawn from the
    // stored values until the next update arrives.
    Redraw();
}

void RunnerRingsCounter::OnDisable() {
    EventManager::StopListening(events::RunnerUpdateRings,
                                EventListener::Of<&RunnerRingsCounter::OnUpdateRings>(this));
    EventManager::StopListening(events::RunnerSetRingsToWin,
                                EventListener::Of<&RunnerRingsCounter::OnSetRingsToWin>(this));
}

void RunnerRingsCounter::OnUpdateRings(EventMessage* message) {
    // A message without the value keeps the previous count.
    if (auto r = MessageGet<int32_t>(message, keys::rings)) rings = *r;
    Redraw();
}

void RunnerRingsCounter::OnSetRingsToWin(EventMessage* message) {
    if (auto r = MessageGet<int32_t>(message, keys::RingsToWin)) ringsToWin = *r;
    Redraw();
}

namespace {
// Puts a comma wherever the number of digits left is a multiple of three: 1234567 gets one with 6
// left and one with 3 left, giving "1,234,567". The sign is set aside so it does not count as a
// digit, and widening to long long first keeps the smallest int from overflowing.
std::string Grouped(int value) {
    std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}
}  // namespace

std::string RunnerRingsCounter::Format(int ringsIn, int target) {
    std::string s = Grouped(ringsIn);
    // A target of 0 or less means there is none to show: 1200 rings give "1,200", or "1,200/1,500"
    // with a target of 1500.
    if (target > 0) s += "/" + Grouped(target);
    return s;
}

void RunnerRingsCounter::Redraw() {
    engine::Text* t = text.get();
    if (!t) return;
    t->text = Format(rings, ringsToWin);
    // Red warns that the player has no rings left.
    t->color = rings <= 0 ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1};
}

// ---- sounds

const std::vector<std::pair<std::string, std::string>>& RunnerAudioManager::DefaultClips() {
    // Each pair is the sound name used in events, then the clip key to load. The two differ in
    // places: the sound "Hurt" plays the clip "LoseSting", while the clip "Hurt" belongs to
    // "LoseRings".
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"Jump", "Jump"},        {"LoseRings", "Hurt"},   {"Hurt", "LoseSting"},
        {"Ring", "Ring"},        {"Destroy", "Poof"},     {"Spring", "Spring"},
        {"BossHit", "Bigwhack"}, {"Crusher", "Bodythud"}, {"LedgeBreak", "Break"},
        {"Exit_SS", "WinSting"}, {"Emerald", "Chime"},
    };
    return table;
}

void RunnerAudioManager::Awake() {
    // A list filled in the scene is kept as it is, and clipKeys_ then stays empty.
    if (!sfxList.empty()) return;
    for (const auto& [name, clipKey] : DefaultClips()) {
        // sfxList and clipKeys_ grow together, so an index means the same sound in both. Both are
        // filled before any load starts, since the callbacks write to sfxList by index.
        sfxList.push_back({name, nullptr});
        clipKeys_.push_back(clipKey);
    }
    // Without audio the names are still listed, so ClipNameFor works, but the clips stay null and
    // TriggerSFX plays nothing.
    if (!engine::AudioMixer::isOpen()) return;
    engine::Ref<RunnerAudioManager> self(this);
    for (size_t i = 0; i < clipKeys_.size(); ++i) {
        auto handle = AssetCatalog::LoadAssetAsync<engine::AudioClip>(
            std::string(AudioManager::kSFXPrefix) + clipKeys_[i]);
        handle->Completed([self, i](AssetLoadHandleOf<engine::AudioClip>& done) {
            RunnerAudioManager* audio = self.get();
            if (!audio || i >= audio->sfxList.size()) return;
            if (done.Status() == AssetLoadStatus::Succeeded)
                audio->sfxList[i].clip = done.Result();
            else
                engine::Log::Error("RunnerAudioManager: no clip \"" + audio->clipKeys_[i] +
                                   "\" for \"" + audio->sfxList[i].name + "\"");
        });
    }
}

void RunnerAudioManager::OnEnable() {
    EventManager::StartListening(events::RunnerSFX,
                                 EventListener::Of<&RunnerAudioManager::TriggerSFX>(this));
    EventManager::StartListening(events::StopRunnerMusic,
                                 EventListener::Of<&RunnerAudioManager::OnStopMusic>(this));
}

void RunnerAudioManager::OnDisable() {
    EventManager::StopListening(events::RunnerSFX,
                                EventListener::Of<&RunnerAudioManager::TriggerSFX>(this));
    EventManager::StopListening(events::StopRunnerMusic,
                                EventListener::Of<&RunnerAudioManager::OnStopMusic>(this));
}

// Tells which clip a sound stands for: "Emerald" gives "Chime". An entry from a scene-set list has
// no key and returns its own name; an unknown sound returns an empty string.
std::string RunnerAudioManager::ClipNameFor(const std::string& soundName) const {
    for (size_t i = 0; i < sfxList.size(); ++i)
        if (sfxList[i].name == soundName) return i < clipKeys_.size() ? clipKeys_[i] : soundName;
    return "";
}

void RunnerAudioManager::TriggerSFX(EventMessage* message) {
    auto name = MessageGet<std::string>(message, keys::name);
    if (!name) return;
    for (const RunnerSFXKey& entry : sfxList) {
        // Only the first entry with the name is used, and if its clip has not loaded the sound is
        // skipped.
        if (entry.name != *name) continue;
        if (AudioManager* audio = AudioManager::Instance(); audio && entry.clip)
            audio->PlaySFX(entry.clip);
        return;
    }
}

void RunnerAudioManager::OnStopMusic(EventMessage* message) {
    // Without a fade duration in the message the music stops with a fade of 0.
    if (AudioManager* audio = AudioManager::Instance())
        audio->StopMusic(MessageGet<float>(message, keys::fadeoutDuration).value_or(0));
}

}  // namespace game
