/*
 * Supplies the behaviour tile kinds share: finding the sprite and placement objects, resetting a
 * tile for a level row and colouring it. Init stores the plain colour and a redder one, and
 * SetHighlighted switches between them, so Init has to run before the first highlight. Contact and
 * movement do nothing here and are left to derived kinds.
 */
#include "game/track/tile.h"

#include "engine/core/game_object.h"
#include "game/track/track_visuals.h"

namespace game {

engine::GameObject* Tile::sprite() {
    // The tile's own object is stored as the fallback, so a sprite object must be set before the
    // first call or assigned over it.
    if (!_sprite) _sprite = gameObject();
    return _sprite.get();
}

IsometricObject* Tile::IsometricTransform() {
    if (!_isometricObject && gameObject()) {
        IsometricObject* iso = gameObject()->GetComponent<IsometricObject>();
        if (!iso) iso = gameObject()->AddComponent<IsometricObject>();
        _isometricObject = iso;
    }
    return _isometricObject.get();
}

engine::Vector2 Tile::CartesianPos() {
    IsometricObject* iso = IsometricTransform();
    // Without a placement component a default vector is returned, so callers cannot tell this from
    // a real position of that value.
    return iso ? iso->IsoPosition() : engine::Vector2{};
}

void Tile::SetCartesianPos(engine::Vector2 pos) {
    if (IsometricObject* iso = IsometricTransform()) iso->SetPos(pos);
}

void Tile::SetSpriteColor(engine::Color color) {
    // Kept beside the sprite so that spriteColor() can answer without asking the renderer.
    spriteColor_ = color;
    track_visuals::SetSpriteColor(sprite(), color);
}

void Tile::Init(engine::Color color, int levelRow) {
    // Derived kinds call this first and then change size and flags. Resetting them here keeps
    // values from an earlier use out of the new row.
    colliderSize = 1;
    levelRowIndex = levelRow;
    defaultCol = color;
    // A blend 60% of the way toward pure red marks highlighted lanes.
    const engine::Color red{1, 0, 0, 1};
    const float k = 0.6f;
    // A red of 0.2 becomes 0.68 and a green of 0.5 becomes 0.2, while an alpha of 1 stays 1.
    darkenedCol = {color.r + (red.r - color.r) * k, color.g + (red.g - color.g) * k,
                   color.b + (red.b - color.b) * k, color.a + (red.a - color.a) * k};
    hurts = false;
    floor = true;
    SetSpriteColor(defaultCol);
}

void Tile::LevelEditorPreviewInit(engine::Color color, int levelRow) {
    // Init is virtual, so a kind that overrides only Init is previewed with its own setup.
    Init(color, levelRow);
}

void Tile::SetHighlighted(bool flag) {
    // Switching off restores defaultCol, not the colour shown before, so any tint set in between
    // is lost.
    SetSpriteColor(flag ? darkenedCol : defaultCol);
}

void Tile::OnPlayerCollided(Player*) {}

void Tile::OnMove(float) {}

engine::Rect Tile::GetTileBounds() {
    return track_visuals::SpriteWorldBounds(sprite());
}

engine::Vector3 Tile::GetTopPoint() {
    // Works on a copy, so the tile does not move. A tile at y 1 with a sprite 0.5 high gives 1.25.
    engine::Vector3 p = gameObject()->transform().position();
    p.y += GetTileBounds().height / 2;
    return p;
}

void Tile::DescribeFields(engine::ComponentTypeBuilder<Tile>& f) {
    engine::RegisterEnum<TileType>({{"Standard", TileType::Standard},
                                    {"Spring", TileType::Spring},
                                    {"Ring", TileType::Ring},
                                    {"SpikeFloor", TileType::SpikeFloor},
                                    {"Opponent", TileType::Opponent},
                                    {"EmptyGap", TileType::EmptyGap},
                                    {"FallingStar", TileType::FallingStar},
                                    {"Vorlance", TileType::Vorlance},
                                    {"StarBreakingUp", TileType::StarBreakingUp},
                                    {"HandBreakOut", TileType::HandBreakOut},
                                    {"RingCapsule", TileType::RingCapsule},
                                    {"BreakDown", TileType::BreakDown}});
    f.Field("_tileType", &Tile::_tileType)
        .Field("defaultCol", &Tile::defaultCol)
        .Field("darkenedCol", &Tile::darkenedCol)
        .Field("_sprite", &Tile::_sprite)
        .Field("_isometricObject", &Tile::_isometricObject)
        .Field("hurts", &Tile::hurts)
        .Field("floor", &Tile::floor)
        .Field("colliderSize", &Tile::colliderSize)
        .Field("levelRowIndex", &Tile::levelRowIndex);
}

}  // namespace game
