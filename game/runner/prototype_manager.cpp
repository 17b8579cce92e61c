/*
 * Puts up a menu with time stopped, then restarts the active scene under the chosen ruleset. A
 * button's click is mapped by its action text to a call on the one live harness, which records the
 * ruleset and reloads the scene. The harness outlives that reload, and its scene-loaded listener
 * hides the menu and sets time running. Independently of the ruleset, the track component loads
 * the track template when it starts and begins a level on it, while the label follows the
 * harness's current rules.
 */
#include "game/runner/prototype_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/application.h"
#include "engine/services/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "game/assets/asset_catalog.h"
#include "game/runner/runner_game_manager.h"
#include "game/track/player.h"
#include "game/track/track_events.h"
#include "game/track/track_manager.h"

namespace game {

void PrototypeManager::DescribeFields(engine::ComponentTypeBuilder<PrototypeManager>& f) {
    f.Field("sceneRoots", &PrototypeManager::sceneRoots)
        .Field("doTrain", &PrototypeManager::doTrain)
        .Field("trainRenderer", &PrototypeManager::trainRenderer)
        .Field("trainBack", &PrototypeManager::trainBack)
        .Field("trainFront", &PrototypeManager::trainFront)
        .Field("RingsToWin", &PrototypeManager::RingsToWin);
}

void PrototypeManager::OnEnable() {
    // The first harness keeps its place; a further one, such as the copy that a reload of its
    // scene brings in, destroys its own object.
    if (PrototypeManager* other = _instance.get(); other && other != this) {
        engine::Destroy(gameObject());
    } else {
        _instance = this;
        engine::DontDestroyOnLoad(gameObject()->root());
    }
    ShowScene(0);
    if (engine::SpriteRenderer* train = trainRenderer.get())
        train->gameObject()->SetActive(doTrain);
    // Everything timed stands still on the menu, until a scene load.
    engine::Time::SetTimeScale(0);
}

void PrototypeManager::Start() {
    // Just the registered harness listens, and it does so once: an id of 0 or more means the
    // listener is already in place.
    if (_instance.get() != this || sceneLoadedListener_ >= 0) return;
    engine::Ref<PrototypeManager> self(this);
    sceneLoadedListener_ =
        engine::SceneManager::AddSceneLoadedListener([self](engine::Scene&, engine::LoadSceneMode) {
            if (PrototypeManager* p = self.get()) {
                p->HideAll();
                engine::Time::SetTimeScale(1);
            }
        });
}

// A duplicate harness has no listener id and is not the registered instance, so both checks let it
// go without disturbing the survivor.
void PrototypeManager::OnDestroy() {
    if (sceneLoadedListener_ >= 0)
        engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener_);
    if (_instance.get() == this) _instance = nullptr;
}

void PrototypeManager::HideAll() {
    for (auto& root : sceneRoots)
        if (engine::GameObject* o = root.get()) o->SetActive(false);
}

void PrototypeManager::ShowScene(int index) {
    // Tested before anything is hidden, so a bad index leaves the current root showing. With three
    // roots, index 2 shows the last one and index 3 changes nothing.
    if (sceneRoots.empty() || index < 0 || index >= int(sceneRoots.size())) return;
    HideAll();
    if (engine::GameObject* o = sceneRoots[size_t(index)].get()) o->SetActive(true);
}

void PrototypeManager::StartSurvivalMiniGame() {
    // Stored on the harness, which survives the reload that follows, so the choice is still there
    // in the new scene.
    CurrentRules = MinigameRuleset::Survive;
    RetryMinigame();
}
void PrototypeManager::StartCollectMiniGame() {
    CurrentRules = MinigameRuleset::GetRings;
    RetryMinigame();
}
void PrototypeManager::StartRaceMiniGame() {
    CurrentRules = MinigameRuleset::Race;
    RetryMinigame();
}

// Keeps CurrentRules as it is, so a retry repeats the last choice. The sequence runs on this
// harness, which is not destroyed by the load.
void PrototypeManager::RetryMinigame() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
    if (doTrain) StartSequence(TrainDemo());
}

void PrototypeManager::Quit() {
    engine::Application::Quit();
}

// Ends at once without a renderer. Otherwise it waits two seconds, lifts the sprite, swaps the
// train objects at the top and brings the sprite down.
engine::Sequence PrototypeManager::TrainDemo() {
    engine::SpriteRenderer* renderer = trainRenderer.get();
    if (!renderer) co_return;
    engine::Ref<engine::GameObject> sprite(renderer->gameObject());
    // Remembered before the lift, so that the fall can end at the height where the sprite started.
    const float restY = sprite->transform().localPosition.y;
    co_await engine::WaitForSeconds(2);
    // Builds a tween of the height alone, leaving x and z as they are. The lambdas hold a Ref and
    // test it, because the sprite may be destroyed while a tween is running.
    auto localY = [sprite](float end, float duration) {
        return engine::TweenManager::Instance().To(
            sprite.get(), [sprite] { return sprite ? sprite->transform().localPosition.y : 0.0f; },
            [sprite](float y) {
                if (sprite) sprite->transform().localPosition.y = y;
            },
            end, duration);
    };
    engine::Ref<PrototypeManager> self(this);
    engine::Tween up = localY(10.49f, 0.3f);
    up.SetEase(engine::Ease::OutCubic).OnComplete([self] {
        // The swap depends on trainFront: without it the back train stays visible, so the scene is
        // not left with neither.
        if (PrototypeManager* p = self.get(); p && p->trainFront) {
            p->trainFront->SetActive(true);
            if (p->trainBack) p->trainBack->SetActive(false);
        }
    });
    // Counted from the start of the rise, not its end: 0.3 seconds going up, about 0.7 at the top,
    // then 0.3 coming down, so the landing comes about 1.3 seconds after lift-off.
    co_await engine::WaitForSeconds(1);
    engine::Tween down = localY(restY, 0.3f);
    // The shake is tied to the end of the fall, so it coincides with the landing.
    down.SetEase(engine::Ease::InCubic).OnComplete([] { track_events::RaiseCameraShake(20); });
    co_await down;
}

// ---- the harness scene's pieces

void PrototypeButton::DescribeFields(engine::ComponentTypeBuilder<PrototypeButton>& f) {
    f.Field("action", &PrototypeButton::action).Field("sceneIndex", &PrototypeButton::sceneIndex);
}

// Expects a Button on the same object; without one the error is logged and clicks do nothing.
void PrototypeButton::Awake() {
    engine::Button* button = gameObject()->GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("PrototypeButton on " + gameObject()->path() + ": no Button to wire");
        return;
    }
    engine::Ref<PrototypeButton> self(this);
    button->onClick.AddListener([self] {
        if (PrototypeButton* b = self.get()) b->Run();
    });
}

void PrototypeButton::Run() {
    // Looked up at each click rather than stored, so a button from a freshly loaded scene reaches
    // the harness that survived the load.
    PrototypeManager* harness = PrototypeManager::Instance();
    if (!harness) return;
    if (action == "Survive")
        harness->StartSurvivalMiniGame();
    else if (action == "GetRings")
        harness->StartCollectMiniGame();
    else if (action == "Race")
        harness->StartRaceMiniGame();
    else if (action == "Retry")
        harness->RetryMinigame();
    else if (action == "Quit")
        harness->Quit();
    else if (action == "Show")
        harness->ShowScene(sceneIndex);
    else
        engine::Log::Error("PrototypeButton on " + gameObject()->path() + ": unknown action \"" +
                           action + "\"");
}

const char* PrototypeRulesLabel::RulesName(PrototypeManager::MinigameRuleset rules) {
    switch (rules) {
        case PrototypeManager::MinigameRuleset::Survive:
            return "Survive";
        case PrototypeManager::MinigameRuleset::GetRings:
            return "Get rings";
        case PrototypeManager::MinigameRuleset::Race:
            return "Race";
    }
    // Reached for a value outside the three enumerators, which an enum class can hold after a
    // cast. Leaving out a default case lets compilers warn when a new ruleset is not handled
    // above.
    return "?";
}

// Compares on every update, so a new ruleset shows up without the harness having to notify the
// label. The text is assigned just when it differs, which spares needless writes.
void PrototypeRulesLabel::Update() {
    engine::Text* text = gameObject()->GetComponent<engine::Text>();
    PrototypeManager* harness = PrototypeManager::Instance();
    if (!text || !harness) return;
    const std::string shown = std::string("Ruleset: ") + RulesName(harness->CurrentRules);
    if (text->text != shown) text->text = shown;
}

void PrototypeTrack::DescribeFields(engine::ComponentTypeBuilder<PrototypeTrack>& f) {
    f.Field("renderCamera", &PrototypeTrack::renderCamera);
}

void PrototypeTrack::Start() {
    auto handle =
        AssetCatalog::LoadAssetAsync<engine::ObjectTemplate>(RunnerGameManager::kTrackKey);
    // If the scene is reloaded before the template arrives, this component may be gone; the
    // callback then does nothing.
    engine::Ref<PrototypeTrack> self(this);
    handle->Completed([self](AssetLoadHandleOf<engine::ObjectTemplate>& done) {
        if (PrototypeTrack* t = self.get())
            t->Loaded(done.Result(), done.Status() != AssetLoadStatus::Succeeded);
    });
}

void PrototypeTrack::OnDestroy() {
    if (engine::GameObject* root = root_.get()) {
        AssetCatalog::ReleaseInstance(root);
        engine::Destroy(root);
    }
}

// A failed load, an empty result and a template without a TrackManager all end in the same error,
// with root_ and track_ left null.
void PrototypeTrack::Loaded(const std::shared_ptr<engine::ObjectTemplate>& result, bool failed) {
    engine::GameObject* root = failed || !result ? nullptr : engine::Instantiate(result);
    TrackManager* track = root ? root->GetComponent<TrackManager>() : nullptr;
    if (!track) {
        if (root) engine::Destroy(root);
        engine::Log::Error("Failed to load runner game");
        return;
    }
    root_ = root;
    track_ = track;
    track->Init(nullptr);
    const RunnerLevelData level = TrackManager::GetLevelData();
    track->StartLevel(&level, false, true);
    if (engine::Camera* camera = renderCamera.get()) {
        // The track's world position plus the offset goes into the camera's local position, which
        // assumes that the camera's parent adds no transform of its own.
        const engine::Vector3 p = root->transform().position();
        const engine::Vector3 o = RunnerGameManager::kCameraOffset;
        camera->transform().localPosition = {p.x + o.x, p.y + o.y, p.z + o.z};
        camera->orthographicSize = RunnerGameManager::kCameraSize;
    }
}

}  // namespace game
