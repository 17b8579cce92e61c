// WorldView: a UI rectangle that shows what a world camera sees, drawn in its place among the
// canvases (so a world scene, such as the runner's track, can sit inside a UI frame and under
// overlay UI drawn later). The camera should have drawnByUI set, so the world pass leaves it.
#pragma once

#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/world/camera.h"

namespace engine {

class WorldView : public Graphic {
  public:
    Ref<Camera> camera;

    WorldView() { raycastTarget = false; }
    static void DescribeFields(ComponentTypeBuilder<WorldView>& f);

    bool drawsItself() const override { return true; }
    void DrawInto(Renderer& renderer, const PixelRect& rect) const override;
};

}  // namespace engine
