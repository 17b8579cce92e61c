// Tile: the base of every tile kind on the track: its kind, colours, floor and contact window,
// the level row it was built from, and the five operations the track calls on it (build,
// editor preview, highlight, player contact, per-frame distance to the player).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "game/track/isometric_object.h"

namespace game {

class Player;

// The values stored in a level's tile grid.
enum class TileType : int {
    Standard = 0,
    Spring = 1,
    Ring = 2,
    SpikeFloor = 3,
    Opponent = 4,
    EmptyGap = 5,
    FallingStar = 6,
    Vorlance = 7,
    StarBreakingUp = 8,
    HandBreakOut = 9,
    RingCapsule = 10,
    BreakDown = 11,
};

class Tile : public engine::Component {
  public:
    // The level row of rows outside the level is whatever TrackManager::levelRow held.
    TileType _tileType = TileType::Standard;
    engine::Color defaultCol{1, 1, 1, 1};
    engine::Color darkenedCol{1, 0, 1, 1};
    // The object of the tile's sprite renderer; the tile's own object when not set.
    engine::Ref<engine::GameObject> _sprite;
    engine::Ref<IsometricObject> _isometricObject;
    bool hurts = false;
    bool floor = true;
    float colliderSize = 1;
    int levelRowIndex = 0;

    TileType GetTileType() const { return _tileType; }
    engine::GameObject* sprite();
    // The placement component, found (or added) on first use.
    IsometricObject* IsometricTransform();
    engine::Vector2 CartesianPos();
    void SetCartesianPos(engine::Vector2 pos);

    // The colour the tile's sprite shows now.
    engine::Color spriteColor() const { return spriteColor_; }
    void SetSpriteColor(engine::Color color);

    virtual void Init(engine::Color color, int levelRow);
    virtual void LevelEditorPreviewInit(engine::Color color, int levelRow);
    virtual void SetHighlighted(bool flag);
    virtual void OnPlayerCollided(Player* player);
    // playerDistance = tile y - player y (positive ahead of the player).
    virtual void OnMove(float playerDistance);

    engine::Rect GetTileBounds();
    // The world position raised by the sprite bounds' vertical half-extent (depth sorting).
    engine::Vector3 GetTopPoint();

    static void DescribeFields(engine::ComponentTypeBuilder<Tile>& f);

  private:
    engine::Color spriteColor_{1, 1, 1, 1};
};

}  // namespace game
