// TrackManager: the minigame's playfield. It turns a level into rows of tiles built one at a
// time at the far end, scrolls tiles and projectiles toward the runner each frame, tells each
// tile its distance to the runner, decides what the runner stands on and touches, steers the
// runner across the lanes, reports progress, and when the last level row reaches the runner
// decides win or loss and runs the end sequences (track_end_sequences.cpp).
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween.h"
#include "game/core/event_manager.h"
#include "game/track/runner_level_data.h"
#include "game/track/projectile.h"
#include "game/track/tile.h"

namespace engine {
class Material;
}

namespace game {

class Player;
class TrainBattleBehavior;
class TrainChaseBehavior;

class TrackManager : public engine::Component {
  public:
    // One pending projectile of the running level.
    struct QueuedProjectile {
        float SpawnTime = 0;  // seconds after the level clock starts
        int Row = 0;
        int Lane = 0;
        ProjectileType projectileType = ProjectileType::None;

        QueuedProjectile(int row, int lane, const Projectile& projectileTemplate, float levelSpeed,
                         float playerDistanceFromSpawn);
        // SpawnTime = row / levelSpeed - (launchDelay + (|D| - 0.5) / (extraSpeed + levelSpeed)).
        static float SpawnTimeFor(int row, float levelSpeed, float playerDistanceFromSpawn,
                                  float launchDelay, float additionalSpeed);
    };

    // Scene-set references. The pre-start input check is another module's; kept as an object.
    engine::Ref<engine::GameObject> _inputCheck;
    engine::Ref<Tile> templateTile;
    engine::Ref<Tile> templateSpringTile;
    engine::Ref<Tile> templateRingTile;
    engine::Ref<Tile> templateSpikeFloorTile;
    engine::Ref<Tile> templateOpponentTile;
    engine::Ref<Tile> templateGapTile;
    engine::Ref<Tile> templateVorlanceTile;
    engine::Ref<Tile> temlateFallingStarTile;
    engine::Ref<Tile> templateStarBreakingTile;
    engine::Ref<Tile> templateHandBreakoutTile;
    engine::Ref<Tile> ringCapsuleTile;
    engine::Ref<Tile> templateBreakDownTile;
    engine::Ref<Projectile> templateBouncingBall;
    engine::Ref<Projectile> templateNinjaStar;
    engine::Ref<Projectile> templateShootingStar;
    engine::Ref<engine::GameObject> winnerPrize;
    engine::Ref<engine::GameObject> cameraFade;
    engine::Ref<engine::GameObject> loseText;
    engine::Ref<TrainChaseBehavior> trainBack;
    engine::Ref<TrainBattleBehavior> trainFront;
    engine::Ref<engine::GameObject> destoyPoint;
    engine::Ref<engine::GameObject> backgroundLayer1;
    engine::Ref<engine::GameObject> backgroundLayer2;
    engine::Ref<engine::GameObject> backgroundBlackout;
    engine::Ref<engine::GameObject> projectilesRoot;

    // State.
    float speed = 1;
    bool isFinalPush = false;
    int ringsToWin = 0;
    engine::Ref<Player> _player;
    engine::Vector2 playerCartPos;
    int touchLaneDirection = 0;
    int rowsSpawned = 0;
    int levelRow = 999999;
    float playerDistanceFromLevelStart = 18;
    bool endSequenceRunning = false;
    // Results reported so far (tools and tests).
    int resultsReported = 0;
    float levelStartTime = -1;
    std::deque<QueuedProjectile> projectilesToSpawn;
    bool noFloorGaps = false;

    // Row values for the level rows of a stopped track.
    static constexpr int kStoppedLevelRow = 99999;
    // Rows built in one frame at most, catching up after a long frame.
    static constexpr int kMaxRowsPerFrame = 64;
    // Steering speed across the lanes, track units per second (half in the air).
    static constexpr float kSteerSpeedGround = 5;
    static constexpr float kSteerSpeedAir = 2.5f;
    // Lane flicker: toggle interval and the steady hold at its end.
    static constexpr float kFlickerRate = 0.1f;
    static constexpr float kFlickerFinalHold = 0.5f;
    // The level editor's scene, where levels never end by themselves.
    static constexpr const char* kWorkbenchScene = "RunnerWorkbench";

    // The built-in test level ("collect test").
    static RunnerLevelData GetLevelData();

    // Operations used by the runner shell, the final push and the editor.
    void Init(const RunnerLevelData* levelData, bool finalPushLevel = false);
    void StartLevel(const RunnerLevelData* levelData, bool finalPushLevel, bool centerTovrin);
    void RestartLevel();
    void StopLevel();
    void ResetGameToEmpty();
    engine::SequenceHandle RestartFinalPushLevel();
    engine::SequenceHandle KickflipTrain();
    void SetTouchLane(int direction);
    Tile* GetTileTemplate(TileType type);
    Tile* GetTileTemplate(int type) { return GetTileTemplate(TileType(type)); }
    Projectile* GetProjectileTemplate(ProjectileType type);
    Tile* CreateTileOfType(TileType tileType, int levelRow, engine::Color tileCol);
    Projectile* CreateProjectileOfType(ProjectileType type);
    void ToggleLaneHighlight(float cartXPos, bool flag);
    engine::Sequence LaneFlickerSequence(int lane, float duration);
    static engine::Vector2 CartesianToIso(engine::Vector2 cartesan);
    void zSortTransform(engine::GameObject* subject);
    void zSortTile(Tile* tile);
    float zSortWorldPoint(engine::Vector3 pointIn);
    engine::GameObject* tilesRoot();
    engine::GameObject* InputReadyCheck() const { return _inputCheck.get(); }

    void LayoutTiles();
    void ClearLevel();
    void SetPlayerPosToCenter();
    void LoadLevelBG(const RunnerLevelData& levelDataIn, bool forceImmediate);
    void CheckLevelComplete(int rowIndex);

    // Read-outs for the HUD, tools and tests.
    Player* player() const { return _player.get(); }
    const RunnerLevelData& levelData() const { return _levelData; }
    bool hasLevel() const { return hasLevel_; }
    // Seconds since level row 0 reached the runner, or -1 before that.
    float levelClock() const;
    // Track x of the middle lane.
    float centerX() const;
    // The colour of cameraFade now.
    engine::Color cameraFadeColor() const { return cameraFadeColor_; }
    float backgroundBlackoutAlpha() const { return blackoutAlpha_; }
    const std::shared_ptr<engine::Material>& backgroundMaterial1() const { return bgMaterial1_; }
    // The prize's track position during the win sequence.
    engine::Vector2 prizeCartPos() const { return prizeCartPos_; }

    static void DescribeFields(engine::ComponentTypeBuilder<TrackManager>& f);
    // How many tracks are active and enabled now (the on-screen controls show the pad then).
    static int EnabledCount() { return enabledCount_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnPlayerDied(EventMessage* message);
    void OnPlayerPrefUpdated(EventMessage* message);
    void ReadNoFloorGaps();
    void ComputeRingsToWin();
    void RaiseLevelReset();
    engine::Color RowColor(int lane) const;
    void BuildRow(float y, bool levelRows);
    void SpawnDueProjectiles();
    void StepTiles(float s, float dt);
    void StepProjectiles(float s, float dt);
    void PlacePlayer();
    void SteerPlayer(float dt);
    void SetCameraFadeColor(engine::Color color);
    void SetBlackoutAlpha(float alpha);
    void ApplyBackground(const RunnerLevelData& level);
    bool PlayerDead() const;
    // Tweens of the runner's track position.
    engine::Tween TweenPlayerPos(engine::Vector2 end, float duration, engine::Ease ease);
    engine::Tween TweenPlayerX(float end, float duration, engine::Ease ease);

    // End sequences.
    engine::Sequence WinSequence();
    engine::Sequence OrdinaryWinSequence();
    engine::Sequence BossWinSequence();
    engine::Sequence LoseSequence();
    engine::Sequence DeathSequence();
    engine::Sequence RestartSequence();
    engine::Sequence KickflipSequence();
    void RaiseFinished(bool playerWon);
    // Starts the sequence that ends the current attempt, stopping any other one it overrides.
    void StartEndSequence(engine::Sequence sequence);
    // Stops the running end sequence (a restart, a reset, a death during a win or loss).
    void StopEndSequence();

    static inline int enabledCount_ = 0;
    // The end sequence of the current attempt, and whether the attempt has reported its result:
    // one attempt reports exactly one "MinigameFinished".
    engine::SequenceHandle endSequence_;
    bool resultReported_ = false;
    RunnerLevelData _levelData;
    bool hasLevel_ = false;
    engine::Ref<engine::GameObject> _tilesRoot;
    engine::Color cameraFadeColor_{0, 0, 0, 0};
    float blackoutAlpha_ = 0;
    std::shared_ptr<engine::Material> bgMaterial1_;
    engine::Vector2 prizeCartPos_;
};

}  // namespace game
