// IsometricObject: the track position of anything standing on the track (tiles, projectiles,
// trains) and its placement on screen by the isometric projection iso(x, y) = (y - x, (x + y) / 2).
// x runs across the lanes (lane L at x = -L), y along the track.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

#include "engine/core/type_registry.h"

namespace game {

// An axis-aligned box in track units: centre and half-size.
struct CartesianBox {
    engine::Vector3 center;
    engine::Vector3 extents{0.5f, 0.5f, 0.5f};
};

class IsometricObject : public engine::Component {
  public:
    // Screen height at which SetPos's depth is 0 (and 1 at height 0).
    static constexpr float kDepthRange = 14.08f;

    // The centre's x and y are the track position; the size is only used by
    // IntersetctsExtents. Template field "CartesianRect": {"center": [x, y, z], "extents": [...]}.
    CartesianBox CartesianRect;

    engine::Vector2 IsoPosition() const { return {CartesianRect.center.x, CartesianRect.center.y}; }
    void SetIsoPosition(engine::Vector2 pos) { SetPos(pos); }

    // Centre = (x, y, 0); local position = (y - x, (x + y) / 2, ((x + y) / 2 + 14.08) / 14.08).
    void SetPos(engine::Vector2 posIn);
    void Move(engine::Vector2 moveVector);

    static engine::Vector2 CartesianToIso(engine::Vector2 cartesan);
    static float zSortLocalPosition(engine::Vector2 pointIn);
    // The point lies in the unit square centred on the track position, edges included.
    bool PointOverlapsUnit(engine::Vector2 point) const;
    bool IntersetctsExtents(const CartesianBox& other) const;

    static void DescribeFields(engine::ComponentTypeBuilder<IsometricObject>& f);
};

}  // namespace game

namespace engine {
template <>
struct FieldCodec<game::CartesianBox> : PlainCodec<game::CartesianBox> {
    static game::CartesianBox Parse(const JsonValue& v, FieldParseContext& ctx) {
        if (!v.IsObject()) throw v.Error("expected an object with \"center\" and \"extents\"");
        game::CartesianBox box;
        for (auto& [key, item] : v.Members()) {
            if (key == "center") {
                box.center = FieldCodec<Vector3>::Parse(item, ctx);
            } else if (key == "extents") {
                box.extents = FieldCodec<Vector3>::Parse(item, ctx);
            } else {
                throw item.Error("unknown key \"" + std::string(key) +
                                 "\", expected \"center\" or \"extents\"");
            }
        }
        return box;
    }
};
}  // namespace engine
