// Screen fitting: every game screen is laid out for a 1920 x 1080 view. The game's root canvases
// are scaled as large as fits (expand), their content moved into a centred, clipped 1920 x 1080
// "GameViewport" over a black "MobileLetterbox"; the touch overlay ("MobileOverlay") uses the
// whole display, matched on height, with its controls under a node fitted to the safe area.
// The rectangle arithmetic is kept apart as plain functions so it can be checked for any display.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/geometry.h"

#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"

namespace engine {
class GameObject;
}

namespace game::screen_fit {

// The letterbox's black: it fills the canvas but draws only outside the centred design area,
// so canvases stacked below (the story under the runner's device) stay visible through it.
class LetterboxGraphic : public engine::Graphic {
  public:
    LetterboxGraphic() {
        color = engine::Color::Black();
        raycastTarget = false;
    }
    static void DescribeFields(engine::ComponentTypeBuilder<LetterboxGraphic>&) {}
    void PopulateMesh(engine::UIMesh& mesh, const engine::Rect& rect,
                      const engine::Color& drawColor) const override;
};

inline constexpr float kDesignWidth = 1920;
inline constexpr float kDesignHeight = 1080;
inline constexpr const char* kLetterboxName = "MobileLetterbox";
inline constexpr const char* kViewportName = "GameViewport";
inline constexpr const char* kOverlayName = "MobileOverlay";

// The scale of a game canvas: the whole design area stays visible.
float GameScale(int screenWidth, int screenHeight);
// Where the design area lands on the screen, in screen pixels (origin bottom-left).
engine::Rect ViewportOnScreen(int screenWidth, int screenHeight);
// The black bars around the viewport (none, two left and right, or two above and below).
std::vector<engine::Rect> LetterboxBars(int screenWidth, int screenHeight);
// Anchors (min, max) of the overlay's safe-area node; the full screen for an empty or inverted
// safe area.
std::pair<engine::Vector2, engine::Vector2> SafeAnchors(int screenWidth, int screenHeight,
                                                        const engine::PixelRect& safeArea);

// Fits every qualifying root canvas of the loaded scenes (inactive ones included): root,
// screen-space overlay, scaling with the screen size. Others are left alone.
void FitCanvasesToScreen(int screenWidth, int screenHeight);
// Gives one canvas root its letterbox and viewport and moves its other children into the
// viewport. Idempotent.
void EnsureLetterboxedViewport(engine::GameObject& canvasRoot);

}  // namespace game::screen_fit
