/*
 * Exposes the view's fields to templates and draws its camera into the given pixel rectangle, or
 * nothing when the camera is unset or inactive.
 */
#include "engine/ui/world_view.h"

#include "engine/world/world_render_system.h"

namespace engine {

void WorldView::DescribeFields(ComponentTypeBuilder<WorldView>& f) {
    f.Field("camera", &WorldView::camera).Field("raycastTarget", &WorldView::raycastTarget);
}

void WorldView::DrawInto(Renderer& renderer, const PixelRect& rect) const {
    const Camera* c = camera.get();
    if (!c || !c->isActiveAndEnabled()) return;
    WorldRenderSystem::DrawCameraInto(renderer, *c, rect);
}

}  // namespace engine
