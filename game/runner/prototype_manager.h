// PrototypeManager: the minigame's test harness, kept in a scene of its own: a menu showing one
// of several scene roots, buttons that pick a ruleset (survive, get rings, race) and restart the
// scene, a quit button, and an optional demonstration of the train kicked into the air and
// coming down as the battle train. A singleton that survives scene loads; the story-driven game
// does not use it. The rulesets are recorded (CurrentRules, RingsToWin) for the harness's own
// scenes; no rule of the track depends on them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "game/track/player.h"
#include "game/track/track_manager.h"

namespace engine {
class ObjectTemplate;
}

namespace game {


class PrototypeManager : public engine::Component {
  public:
    enum class MinigameRuleset { Survive = 0, GetRings = 1, Race = 2 };

    std::vector<engine::Ref<engine::GameObject>> sceneRoots;
    bool doTrain = false;
    engine::Ref<engine::SpriteRenderer> trainRenderer;
    engine::Ref<engine::GameObject> trainBack;
    engine::Ref<engine::GameObject> trainFront;
    MinigameRuleset CurrentRules = MinigameRuleset::Survive;
    int RingsToWin = 0;

    static void DescribeFields(engine::ComponentTypeBuilder<PrototypeManager>& f);
    static PrototypeManager* Instance() { return _instance.get(); }

    void StartSurvivalMiniGame();
    void StartCollectMiniGame();
    void StartRaceMiniGame();
    void RetryMinigame();
    void ShowScene(int index);
    void Quit();

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void HideAll();
    engine::Sequence TrainDemo();

    static inline engine::Ref<PrototypeManager> _instance;
    int sceneLoadedListener_ = -1;
};

// The harness scene's pieces ("RunnerRulesets" scene). PrototypeButton: a button's click runs
// one harness operation on the live harness (`action`: "Survive", "GetRings", "Race", "Retry",
// "Quit", or "Show" with `sceneIndex`). PrototypeRulesLabel: a text showing the chosen ruleset.
// PrototypeTrack: loads the track template and starts the built-in test level on it, seen
// through `renderCamera`; the harness's restarts reload it with the scene.
class PrototypeButton : public engine::Component {
  public:
    std::string action;
    int sceneIndex = 0;
    static void DescribeFields(engine::ComponentTypeBuilder<PrototypeButton>& f);
    void Run();

  protected:
    void Awake() override;
};

class PrototypeRulesLabel : public engine::Component {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<PrototypeRulesLabel>&) {}
    static const char* RulesName(PrototypeManager::MinigameRuleset rules);

  protected:
    void Update() override;
};

class PrototypeTrack : public engine::Component {
  public:
    engine::Ref<engine::Camera> renderCamera;
    static void DescribeFields(engine::ComponentTypeBuilder<PrototypeTrack>& f);
    TrackManager* track() const { return track_.get(); }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Loaded(const std::shared_ptr<engine::ObjectTemplate>& result, bool failed);
    engine::Ref<engine::GameObject> root_;
    engine::Ref<TrackManager> track_;
};

}  // namespace game
