// FinalPushManager: the story's climactic chase, a run of track levels played in the story's own
// scene with dialogue in between. The story drives it through events (raised by the runner's
// story commands and the game manager): load the track with an idling level, give the chasing
// train its slice of the chase, start a level (replayed at once after every loss, handed back to
// the story when won), kick the rear car away so the battle train lands, and unload.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/track/runner_level_data.h"

namespace engine {
class ObjectTemplate;
}

namespace game {

class TrackManager;

class FinalPushManager : public engine::Component {
  public:
    // Where the track stands in the final push's room, and its fallback level.
    static constexpr engine::Vector3 kTrackPosition{-15.01f, 0.14f, 0};
    static constexpr int kFallbackLevel = 17;
    static constexpr float kFadeInDuration = 1;
    static constexpr float kKickflipLeadIn = 2;

    engine::Ref<engine::Text> debugLevelNameText;
    // The camera the story scene shows the track through (a WorldView's camera).
    engine::Ref<engine::Camera> renderCamera;
    // Shown while a track is loaded (the view of the track in the scene).
    engine::Ref<engine::GameObject> trackView;

    static void DescribeFields(engine::ComponentTypeBuilder<FinalPushManager>& f);
    static FinalPushManager* Instance() { return instance_.get(); }

    void InkInitFinalPush(EventMessage* message);
    void StartLevel(EventMessage* message);
    void SetTrainLevelValues(EventMessage* message);
    void KickflipTrain(EventMessage* message);
    void UnloadGame(EventMessage* message);
    void OnFinishGame(EventMessage* message);
    void OnWin();

    engine::GameObject* runnerGameRoot() const { return runnerGameRoot_.get(); }
    TrackManager* runnerGameController() const;
    bool initialized() const { return initialized_; }
    bool levelRunning() const { return levelRunning_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Init(const RunnerLevelData* levelData);
    void Loaded(const std::shared_ptr<engine::ObjectTemplate>& result, bool failed,
                bool succeeded);
    engine::Sequence FadeInThenContinue();
    engine::Sequence KickflipSequence();
    void DestroyTrack();

    static inline engine::Ref<FinalPushManager> instance_;

    engine::Ref<engine::GameObject> runnerGameRoot_;
    engine::Ref<TrackManager> runnerGameController_;
    std::optional<RunnerLevelData> _readyLevelData;
    bool initialized_ = false;
    bool loading_ = false;
    bool levelRunning_ = false;
};

}  // namespace game
