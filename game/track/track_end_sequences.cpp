// The timed sequences that end a level (win, lose, death), replay a lost final-push level,
// and kick the chasing train off the track. Members of TrackManager.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/core/events.h"
#include "game/track/train_battle_behavior.h"
#include "game/track/train_chase_behavior.h"
#include "game/track/isometric_object.h"
#include "game/track/math_utils.h"
#include "game/track/player.h"
#include "game/track/track_events.h"
#include "game/track/track_manager.h"
#include "game/track/track_visuals.h"

namespace game {

// Waits are always on named locals: a co_await on a temporary with a destructor (a tween
// handle, a lambda) is not safe with every compiler we build with.

using engine::Ease;
using engine::NextFrame;
using engine::TweenManager;
using engine::WaitForSeconds;

// Reports the attempt's result once. The latch is set before the event goes out, so a listener
// that ends up here again during the call gets no second report; only StartLevel clears it.
void TrackManager::RaiseFinished(bool playerWon) {
    if (resultReported_) return;
    resultReported_ = true;
    endSequenceRunning = false;
    ++resultsReported;
    EventManager::TriggerEvent(events::MinigameFinished,
                               EventMessage{{keys::playerWon, playerWon}});
}

// Stops the sequence that is still playing before keeping the new handle, so a death can replace a
// win or a loss in progress.
void TrackManager::StartEndSequence(engine::Sequence sequence) {
    StopEndSequence();
    endSequence_ = StartSequence(std::move(sequence));
}

// The flag is cleared here as well because a sequence stopped midway never reaches its own line
// that clears it, and CheckLevelComplete would then start no further ending.
void TrackManager::StopEndSequence() {
    if (endSequence_.IsRunning()) StopSequence(endSequence_);
    endSequence_ = {};
    endSequenceRunning = false;
}

void TrackManager::SetCameraFadeColor(engine::Color color) {
    cameraFadeColor_ = color;
    track_visuals::SetSpriteColor(cameraFade.get(), color);
}

// Starts at once and returns the handle, so a caller can either await the move or let it run on.
// Getter and setter test self because the tween may still be stepped after the manager is gone.
engine::Tween TrackManager::TweenPlayerPos(engine::Vector2 end, float duration, Ease ease) {
    engine::Ref<TrackManager> self = this;
    return TweenManager::Instance()
        .To(
            this, [self] { return self ? self->playerCartPos : engine::Vector2{}; },
            [self](const engine::Vector2& v) {
                if (self) self->playerCartPos = v;
            },
            end, duration)
        .SetEase(ease);
}

// Moves x alone and leaves y to others, for endings that only bring the runner back to the middle
// lane.
engine::Tween TrackManager::TweenPlayerX(float end, float duration, Ease ease) {
    engine::Ref<TrackManager> self = this;
    return TweenManager::Instance()
        .To(
            this, [self] { return self ? self->playerCartPos.x : 0.0f; },
            [self](float x) {
                if (self) self->playerCartPos.x = x;
            },
            end, duration)
        .SetEase(ease);
}

// Picks one of three endings. An ordinary level plays the prize; a final push with the front train
// active plays the boss ending, which KickflipSequence makes possible by activating that train. A
// final push without it reports the win at once while the one-second move to the centre is still
// running.
engine::Sequence TrackManager::WinSequence() {
    endSequenceRunning = true;
    if (!isFinalPush) {
        engine::Sequence win = OrdinaryWinSequence();
        co_await std::move(win);
    } else if (trainFront && trainFront->gameObject()->activeSelf()) {
        engine::Sequence win = BossWinSequence();
        co_await std::move(win);
    } else {
        TweenPlayerX(centerX(), 1, Ease::OutQuad);
        RaiseFinished(true);
    }
}

// The prize travels in lane 1 from y = 0 to two units short of the runner. With D = 14 it stops at
// y = -12, and at track speed 5 it moves 2.5 units a second, so the trip takes about 4.8 seconds.
engine::Sequence TrackManager::OrdinaryWinSequence() {
    const float D = playerDistanceFromLevelStart;
    TweenPlayerX(centerX(), 3, Ease::OutQuad);

    auto placePrize = [this] {
        if (!winnerPrize) return;
        engine::Vector2 iso = CartesianToIso(prizeCartPos_);
        engine::Vector3& local = winnerPrize->transform().localPosition;
        local = {iso.x, iso.y, local.z};
    };
    prizeCartPos_ = {-1, 0};
    placePrize();
    // The conversion cuts toward zero: D = 14.5 gives -12.5 and so -12.
    const int cartEndPosY = int(2 - D);
    SetCameraFadeColor({1, 1, 1, 0});
    bool exitTriggered = false;

    // The prize slides toward the runner at half the track speed (the level's, when the track
    // has been stopped meanwhile, so it always arrives); over its last six units the screen
    // fades to white.
    while (prizeCartPos_.y > float(cartEndPosY)) {
        const float prizeSpeed = speed > 0 ? speed : (_levelData.speed > 0 ? _levelData.speed : 1);
        prizeCartPos_.y -= prizeSpeed * 0.5f * engine::Time::deltaTime();
        placePrize();
        if (prizeCartPos_.y < 8 - D) {
            // The music stop and the sound belong to the first frame of the fade; without the flag
            // they would be raised again on each later frame.
            if (!exitTriggered) {
                exitTriggered = true;
                EventManager::TriggerEvent(events::StopRunnerMusic,
                                           EventMessage{{keys::fadeoutDuration, 1.0f}});
                track_events::RaiseSfx("Exit_SS");
            }
            // With D = 14 the fade runs from y = -6 to y = -12, so y = -9 gives alpha 0.5. The
            // clamp holds it at 1 when the last step overshoots the end.
            float alpha = MathUtils::Clamp01(
                MathUtils::Map(prizeCartPos_.y, 8 - D, float(cartEndPosY), 0, 1));
            SetCameraFadeColor({1, 1, 1, alpha});
        }
        co_await NextFrame();
    }
    // Matters when D is below 3: the end is then not below the start, the loop never runs, and
    // this line alone turns the screen white.
    SetCameraFadeColor({1, 1, 1, 1});
    endSequenceRunning = false;
    prizeCartPos_ = {0, 0};
    RaiseFinished(true);
}

// Plays in strict order: move up the track, jump, pull onto the train at the top of the jump, hit
// it, and drift back to the starting distance. The result goes out only after the runner has
// returned.
engine::Sequence TrackManager::BossWinSequence() {
    const float D = playerDistanceFromLevelStart;
    engine::Tween approach = TweenPlayerPos({centerX(), -14}, 3, Ease::InOutQuad);
    co_await approach;
    co_await WaitForSeconds(1);

    Player* p = player();
    if (!p) co_return;
    // The waits below span many frames, so the player is held by a Ref and tested again after each
    // of them.
    engine::Ref<Player> playerRef = p;
    p->PressJump();
    float lastHeight = p->verticalPos();
    // Wait for the top of the jump.
    while (playerRef && playerRef->verticalPos() >= lastHeight) {
        lastHeight = playerRef->verticalPos();
        co_await NextFrame();
    }
    if (!playerRef) co_return;

    // The step stays off while the two short tweens below move the skin and the cart position, and
    // comes back on after the pull.
    playerRef->SetStepEnabled(false);
    if (engine::GameObject* skin = playerRef->PlayerSkin()) {
        engine::Ref<engine::GameObject> skinRef = skin;
        TweenManager::Instance()
            .To(
                skin,
                [skinRef] {
                    if (!skinRef) return 0.0f;
                    auto* rect = skinRef->rectTransform();
                    return rect ? rect->anchoredPosition.y : skinRef->transform().localPosition.y;
                },
                [skinRef](float y) {
                    if (!skinRef) return;
                    if (auto* rect = skinRef->rectTransform()) rect->anchoredPosition.y = y;
                    skinRef->transform().localPosition.y = y;
                },
                0.8f, 0.1f)
            .SetEase(Ease::Linear);
    }
    // Without a front train the target is the runner's own position, so the pull lasts its tenth
    // of a second without moving anything.
    engine::Vector2 trainPos = trainFront ? trainFront->IsometricPosition() : playerCartPos;
    engine::Tween pull = TweenPlayerPos(trainPos, 0.1f, Ease::Linear);
    co_await pull;

    // Started on the train and not awaited, so the damage plays while the runner bounces off and
    // returns.
    if (trainFront) trainFront->StartSequence(trainFront->TakeDamageSequence());
    if (playerRef) {
        playerRef->SetStepEnabled(true);
        playerRef->SetVerticalVelocity(5, false);
    }
    engine::Tween back = TweenPlayerPos({centerX(), -D}, 3, Ease::OutQuad);
    co_await back;
    RaiseFinished(true);
}

// The result follows three seconds after the start, which leaves the text on screen for the last
// two and a half.
engine::Sequence TrackManager::LoseSequence() {
    endSequenceRunning = true;
    co_await WaitForSeconds(0.5f);
    if (loseText) loseText->SetActive(true);
    co_await WaitForSeconds(2.5f);
    endSequenceRunning = false;
    RaiseFinished(false);
}

engine::Sequence TrackManager::DeathSequence() {
    // Counts as the attempt's end sequence: the last row reaching the runner now starts none.
    endSequenceRunning = true;
    StopLevel();
    co_await WaitForSeconds(1.5f);
    RaiseFinished(false);
}

// The handle is not stored in endSequence_. StartLevel, called at the end of the sequence, stops
// whatever is stored there and would otherwise stop its own caller.
engine::SequenceHandle TrackManager::RestartFinalPushLevel() {
    return StartSequence(RestartSequence());
}

engine::Sequence TrackManager::RestartSequence() {
    engine::Ref<TrackManager> self = this;
    auto fadeTo = [self](float alpha, float duration) {
        return TweenManager::Instance().To(
            self.get(), [self] { return self ? self->cameraFadeColor_.a : 0.0f; },
            [self](float a) {
                if (self) self->SetCameraFadeColor(self->cameraFadeColor_.WithAlpha(a));
            },
            alpha, duration);
    };
    // Sets the colour to transparent black first, since fadeTo changes only the alpha and a won
    // level leaves the colour white.
    SetCameraFadeColor({0, 0, 0, 0});
    engine::Tween fadeOut = fadeTo(1, 2);
    co_await fadeOut;

    // From here the track is rebuilt behind a fully black screen. The old tiles have to go before
    // the new floor is laid, and the speed is restored so the track already moves when the picture
    // returns.
    ClearLevel();
    LayoutTiles();
    if (Player* p = player()) p->Reset();
    SetPlayerPosToCenter();
    speed = _levelData.speed;
    if (trainBack) trainBack->SetTargetY(0);
    levelStartTime = -1;
    if (loseText) loseText->SetActive(false);

    co_await WaitForSeconds(1);
    engine::Tween fadeIn = fadeTo(0, 1);
    co_await fadeIn;
    co_await WaitForSeconds(0.5f);
    // Passing false skips the centring, which was already done before the fade-in.
    StartLevel(&_levelData, isFinalPush, false);
}

engine::SequenceHandle TrackManager::KickflipTrain() {
    return StartSequence(KickflipSequence());
}

engine::Sequence TrackManager::KickflipSequence() {
    engine::Ref<TrainChaseBehavior> back = trainBack;
    if (back) {
        // The train's own step is switched off while the tweens place it. It is not switched on
        // again here, as the train ends up hidden.
        back->SetStepEnabled(false);
        IsometricObject* iso = back->placement();
        if (iso) {
            engine::Ref<IsometricObject> isoRef = iso;
            engine::Vector2 start = iso->IsoPosition();
            engine::Tween approach =
                TweenManager::Instance()
                    .To(
                        iso,
                        [isoRef] { return isoRef ? isoRef->IsoPosition() : engine::Vector2{}; },
                        [isoRef](const engine::Vector2& v) {
                            if (isoRef) isoRef->SetPos(v);
                        },
                        engine::Vector2{start.x, -9}, 4)
                    .SetEase(Ease::InOutQuad);
            co_await approach;
        }
        // Tested again because the train may have been destroyed during the four-second approach.
        if (back) {
            engine::Ref<engine::GameObject> carObject = back->gameObject();
            auto localY = [carObject](float end, float duration) {
                return TweenManager::Instance().To(
                    carObject.get(),
                    [carObject] {
                        return carObject ? carObject->transform().localPosition.y : 0.0f;
                    },
                    [carObject](float y) {
                        if (carObject) carObject->transform().localPosition.y = y;
                    },
                    end, duration);
            };
            float y = carObject->transform().localPosition.y;
            engine::Tween dip = localY(y - 0.1f, 0.05f);
            co_await dip;
            if (carObject) {
                // The height is read again after the dip, so the kick starts from there: from 0
                // the car dips to -0.1 and then rises to 10.39.
                y = carObject->transform().localPosition.y;
                engine::Tween kick = localY(y + 10.49f, 0.3f);
                kick.SetEase(Ease::OutCubic);
                co_await kick;
            }
            if (carObject) carObject->SetActive(false);
        }
    }
    // The front train drops in even when there was no back train to kick away.
    engine::Ref<TrainBattleBehavior> front = trainFront;
    if (!front) co_return;
    front->gameObject()->SetActive(true);
    front->Init(centerX());
    engine::Sequence fall = front->FallFromSkySequence();
    co_await std::move(fall);
}

}  // namespace game
