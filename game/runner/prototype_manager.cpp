#include "game/runner/prototype_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/application.h"
#include "engine/tween/tween.h"
#include "game/track/track_events.h"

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
    if (_instance.get() != this || sceneLoadedListener_ >= 0) return;
    engine::Ref<PrototypeManager> self(this);
    sceneLoadedListener_ = engine::SceneManager::AddSceneLoadedListener(
        [self](engine::Scene&, engine::LoadSceneMode) {
            if (PrototypeManager* p = self.get()) {
                p->HideAll();
                engine::Time::SetTimeScale(1);
            }
        });
}

void PrototypeManager::OnDestroy() {
    if (sceneLoadedListener_ >= 0) engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener_);
    if (_instance.get() == this) _instance = nullptr;
}

void PrototypeManager::HideAll() {
    for (auto& root : sceneRoots)
        if (engine::GameObject* o = root.get()) o->SetActive(false);
}

void PrototypeManager::ShowScene(int index) {
    if (sceneRoots.empty() || index < 0 || index >= int(sceneRoots.size())) return;
    HideAll();
    if (engine::GameObject* o = sceneRoots[size_t(index)].get()) o->SetActive(true);
}

void PrototypeManager::StartSurvivalMiniGame() {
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

void PrototypeManager::RetryMinigame() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
    if (doTrain) StartSequence(TrainDemo());
}

void PrototypeManager::Quit() { engine::Application::Quit(); }

engine::Sequence PrototypeManager::TrainDemo() {
    engine::SpriteRenderer* renderer = trainRenderer.get();
    if (!renderer) co_return;
    engine::Ref<engine::GameObject> sprite(renderer->gameObject());
    const float restY = sprite->transform().localPosition.y;
    co_await engine::WaitForSeconds(2);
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
        if (PrototypeManager* p = self.get(); p && p->trainFront) {
            p->trainFront->SetActive(true);
            if (p->trainBack) p->trainBack->SetActive(false);
        }
    });
    co_await engine::WaitForSeconds(1);
    engine::Tween down = localY(restY, 0.3f);
    down.SetEase(engine::Ease::InCubic).OnComplete([] { track_events::RaiseCameraShake(20); });
    co_await down;
}

}  // namespace game
