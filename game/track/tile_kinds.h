// The tile kinds: springs, rings, spikes, gaps, falling objects, breaking tiles, the train's
// hand and ring capsules. Each overrides the Tile operations it needs; several animate ahead
// of the runner by distance thresholds, so their show is timed by the track speed.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "game/track/tile.h"

namespace game {

class SpringTile : public Tile {
  public:
    engine::Ref<engine::GameObject> skinAnimator;
    // Half the take-off speed given to the runner (it doubles it).
    static constexpr float kLaunchVelocity = 7.5f;

    void Init(engine::Color color, int levelRow) override;
    void OnPlayerCollided(Player* player) override;
    static void DescribeFields(engine::ComponentTypeBuilder<SpringTile>& f);
};

class RingTile : public Tile {
  public:
    int ringValue = 1;
    engine::Ref<engine::GameObject> animator;
    bool consumed = false;
    // A runner just leaving the ground still collects.
    static constexpr float kMaxPickupHeight = 0.015f;

    void Init(engine::Color color, int levelRow) override;
    void OnPlayerCollided(Player* player) override;
    static void DescribeFields(engine::ComponentTypeBuilder<RingTile>& f);
};

class SpikeFloorTile : public Tile {
  public:
    void Init(engine::Color color, int levelRow) override;
    void OnPlayerCollided(Player* player) override;
    static void DescribeFields(engine::ComponentTypeBuilder<SpikeFloorTile>& f) {
        f.Inherits<Tile>();
    }
};

// Built as a spike floor; kept as its own class for templates that name it.
class OpponentTile : public SpikeFloorTile {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<OpponentTile>& f) {
        f.Inherits<Tile>();
    }
};

class GapTile : public Tile {
  public:
    void Init(engine::Color color, int levelRow) override;
    static void DescribeFields(engine::ComponentTypeBuilder<GapTile>& f) { f.Inherits<Tile>(); }
};

// An object falls onto the tile while it approaches the runner and explodes as it lands.
class MeteorTile : public Tile {
  public:
    float startDistance = 10;
    std::vector<engine::Vector2> blinkCurve;
    engine::Ref<engine::GameObject> meteor;
    engine::Ref<engine::GameObject> meteorStartPoint;
    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::GameObject> explosionAnim;
    engine::Vector3 meteorTarget;
    bool hitTriggered = false;

    // The object lands when the tile is this close ahead of the runner.
    static constexpr float kLandingDistance = 0.75f;
    // A jump this high clears the tile.
    static constexpr float kClearHeight = 0.3f;

    void Init(engine::Color color, int levelRow) override;
    void OnMove(float playerDistance) override;
    void OnPlayerCollided(Player* player) override;

    engine::Color shadowColor() const { return shadowColor_; }
    static void DescribeFields(engine::ComponentTypeBuilder<MeteorTile>& f);

  private:
    engine::Color shadowColor_{0, 0, 0, 0};
};

// Breaks before the runner reaches it, sending an object flying up; it never has a floor.
class BreakingTile : public Tile {
  public:
    float startDistance = 10;
    engine::Ref<engine::GameObject> meteor;
    float meteorSpeed = 5;
    engine::Ref<engine::GameObject> tileAnimator;
    bool hitTriggered = false;

    void Init(engine::Color color, int levelRow) override;
    void LevelEditorPreviewInit(engine::Color color, int levelRow) override;
    void OnMove(float playerDistance) override;
    static void DescribeFields(engine::ComponentTypeBuilder<BreakingTile>& f);
};

// Flickers as a warning, then the train's hand punches out of it.
class TrainHandTile : public Tile {
  public:
    float startDistance = 12;
    float triggerDistance = 6;
    engine::Ref<engine::GameObject> tileAnimator;
    engine::Ref<engine::GameObject> tileAnimatorFront;
    engine::Ref<engine::GameObject> tileAnimatorBack;
    engine::Ref<engine::GameObject> handAnimator;
    bool triggered = false;
    float flickerRate = 0.1f;
    float finalHoldDuration = 0.5f;
    float timeStart = 0;
    float timeOfLastFlicker = 0;
    bool flag = false;

    static constexpr float kClearHeight = 0.5f;

    void Init(engine::Color color, int levelRow) override;
    void LevelEditorPreviewInit(engine::Color color, int levelRow) override;
    void OnMove(float playerDistance) override;
    void OnPlayerCollided(Player* player) override;
    static void DescribeFields(engine::ComponentTypeBuilder<TrainHandTile>& f);
};

// A capsule worth ten rings, taken in the air.
class ItemCapsuleTile : public Tile {
  public:
    int ringValue = 10;
    engine::Ref<engine::GameObject> animator;
    engine::Ref<engine::GameObject> shadow;
    bool consumed = false;

    static constexpr float kMaxPickupHeight = 1.35f;
    static constexpr float kBounceVelocity = 5;

    void Init(engine::Color color, int levelRow) override;
    void OnPlayerCollided(Player* player) override;
    static void DescribeFields(engine::ComponentTypeBuilder<ItemCapsuleTile>& f);
};

}  // namespace game
