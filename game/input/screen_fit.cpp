/*
 * Works out where the design area lands on a display and reshapes canvases to match. The rectangle
 * functions build on each other: LetterboxBars takes its viewport from ViewportOnScreen, which
 * takes its scale from GameScale. FitCanvasesToScreen gathers the scalers, sets how each
 * qualifying canvas scales, and hands all but the overlay to EnsureLetterboxedViewport, which
 * builds the two nodes and moves the content. LetterboxGraphic draws in canvas units rather than
 * screen pixels, so it does its own bar arithmetic.
 */
#include "game/input/screen_fit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"

namespace game::screen_fit {

float GameScale(int screenWidth, int screenHeight) {
    // The smaller ratio wins, so neither side overflows: 2400 x 1080 gives min(1.25, 1) = 1, and
    // 1280 x 960 gives min(0.667, 0.889) = 0.667.
    return std::min(float(screenWidth) / kDesignWidth, float(screenHeight) / kDesignHeight);
}

engine::Rect ViewportOnScreen(int screenWidth, int screenHeight) {
    const float scale = GameScale(screenWidth, screenHeight);
    const float w = kDesignWidth * scale, h = kDesignHeight * scale;
    // The spare space is split evenly: 2400 x 1080 gives {240, 0, 1920, 1080}.
    return {(float(screenWidth) - w) / 2, (float(screenHeight) - h) / 2, w, h};
}

std::vector<engine::Rect> LetterboxBars(int screenWidth, int screenHeight) {
    const engine::Rect v = ViewportOnScreen(screenWidth, screenHeight);
    std::vector<engine::Rect> bars;
    // Absorbs float rounding, so a display of the design's own shape gets no sliver bars.
    constexpr float kEpsilon = 0.01f;
    if (v.x > kEpsilon) {
        bars.push_back({0, 0, v.x, float(screenHeight)});
        bars.push_back({v.xMax(), 0, float(screenWidth) - v.xMax(), float(screenHeight)});
    }
    if (v.y > kEpsilon) {
        bars.push_back({0, 0, float(screenWidth), v.y});
        bars.push_back({0, v.yMax(), float(screenWidth), float(screenHeight) - v.yMax()});
    }
    return bars;
}

std::pair<engine::Vector2, engine::Vector2> SafeAnchors(int screenWidth, int screenHeight,
                                                        const engine::PixelRect& safe) {
    const engine::Vector2 full0{0, 0}, full1{1, 1};
    // Guards the divisions below against a display that has no size yet.
    if (screenWidth <= 0 || screenHeight <= 0) return {full0, full1};
    const engine::Vector2 min{float(safe.x) / float(screenWidth),
                              float(safe.y) / float(screenHeight)};
    // On a 2400-wide display, a safe area with x 100 and width 2200 gives anchors from about 0.042
    // to 0.958.
    const engine::Vector2 max{float(safe.x + safe.width) / float(screenWidth),
                              float(safe.y + safe.height) / float(screenHeight)};
    if (min.x >= max.x || max.y <= min.y) return {full0, full1};
    return {min, max};
}

void LetterboxGraphic::PopulateMesh(engine::UIMesh& mesh, const engine::Rect& r,
                                 const engine::Color& c) const {
    // The design area centred in r; the bars are what is left on each side.
    const float x0 = r.x + (r.width - kDesignWidth) / 2, x1 = x0 + kDesignWidth;
    const float y0 = r.y + (r.height - kDesignHeight) / 2, y1 = y0 + kDesignHeight;
    // Holds only when the canvas is wider than the design area. On a 2400 x 1080 canvas x0 is 240,
    // so two 240-wide bars are drawn and the test on y0 adds none.
    if (x0 > r.x) {
        mesh.AddQuad({r.x, r.y, x0 - r.x, r.height}, c);
        mesh.AddQuad({x1, r.y, r.xMax() - x1, r.height}, c);
    }
    if (y0 > r.y) {
        mesh.AddQuad({r.x, r.y, r.width, y0 - r.y}, c);
        mesh.AddQuad({r.x, y1, r.width, r.yMax() - y1}, c);
    }
}

namespace {

void FillParent(engine::RectTransform& rt) {
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0, 0};
    // With the anchors on the parent's corners, sizeDelta is the difference from the parent's
    // size, so zero means an exact fill that follows later resizes.
    rt.sizeDelta = {0, 0};
}

engine::GameObject* Child(engine::GameObject& parent, const char* name) {
    for (engine::GameObject* child : parent.children())
        if (child->name() == name) return child;
    return nullptr;
}

void CollectScalers(engine::GameObject& object, std::vector<engine::CanvasScaler*>& out) {
    for (engine::CanvasScaler* s : object.GetComponents<engine::CanvasScaler>()) out.push_back(s);
    for (engine::GameObject* child : object.children()) CollectScalers(*child, out);
}

}  // namespace

void EnsureLetterboxedViewport(engine::GameObject& canvasRoot) {
    if (!canvasRoot.rectTransform()) return;
    engine::GameObject* letterbox = Child(canvasRoot, kLetterboxName);
    if (!letterbox) {
        letterbox = engine::GameObject::Create(kLetterboxName, &canvasRoot);
        FillParent(letterbox->AddRectTransform());
        letterbox->AddComponent<LetterboxGraphic>();
    }
    // Siblings are drawn in order, so the letterbox has to stay first, behind the viewport.
    letterbox->SetSiblingIndex(0);
    engine::GameObject* viewport = Child(canvasRoot, kViewportName);
    if (!viewport) {
        viewport = engine::GameObject::Create(kViewportName, &canvasRoot);
        viewport->AddRectTransform();
    }
    viewport->SetSiblingIndex(1);
    // From here on the setup is applied to a found viewport as well as a new one, so a repeated
    // call restores its mask, size, scale and rotation.
    if (!viewport->GetComponent<engine::RectMask>()) viewport->AddComponent<engine::RectMask>();
    engine::RectTransform& rt = *viewport->rectTransform();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {kDesignWidth, kDesignHeight};
    viewport->transform().localScale = {1, 1, 1};
    viewport->transform().localRotation = 0;
    for (engine::GameObject* child : canvasRoot.children()) {
        if (child == letterbox || child == viewport) continue;
        // Without worldPositionStays each child keeps its local layout values, which are now
        // measured against the design-sized viewport instead of the whole canvas.
        child->SetParent(viewport, /*worldPositionStays=*/false);
    }
}

void FitCanvasesToScreen(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return;
    // Gathered in full before anything is changed, because EnsureLetterboxedViewport moves objects
    // about in the same trees that CollectScalers walks.
    std::vector<engine::CanvasScaler*> scalers;
    for (engine::Scene* scene :
         {&engine::SceneManager::GetActiveScene(), &engine::SceneManager::persistentScene()})
        for (engine::GameObject* root : scene->GetRootGameObjects()) CollectScalers(*root, scalers);
    for (engine::CanvasScaler* scaler : scalers) {
        engine::GameObject* object = scaler->gameObject();
        auto* canvas = object->GetComponent<engine::Canvas>();
        if (!canvas || !canvas->isRootCanvas() ||
            canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay ||
            scaler->uiScaleMode != engine::ScaleMode::ScaleWithScreenSize)
            continue;
        scaler->referenceResolution = {kDesignWidth, kDesignHeight};
        if (object->name() == kOverlayName) {
            scaler->screenMatchMode = engine::ScreenMatchMode::MatchWidthOrHeight;
            // 1 matches on height alone, so the overlay's width follows the display: 1280 x 960
            // scales by 960 / 1080 = 0.889 and leaves the overlay 1440 units wide.
            scaler->matchWidthOrHeight = 1;
        } else {
            scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
            EnsureLetterboxedViewport(*object);
        }
    }
}

}  // namespace game::screen_fit
