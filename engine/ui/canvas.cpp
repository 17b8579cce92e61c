/*
 * Lays out the UI trees of enabled canvases, draws them and finds the graphics under a screen
 * point. Enabling a canvas puts it in a registry and installs a frame hook, which does layout and
 * then input, and two render passes. Layout stores the rects, positions and scale that drawing and
 * hit testing read, so it has to run first. Those two share one tree walk that carries matrix,
 * fade and clip down, so both see the same order and transforms.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/render_passes.h"
#include "engine/platform/renderer.h"
#include "engine/platform/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_layout.h"
#include "engine/world/camera.h"

namespace engine {
namespace {

// The canvases are held as plain pointers, so each must leave the list in OnDisable before it goes
// away.
struct CanvasRegistry {
    std::vector<Canvas*> enabled;
    int serial = 0;
    std::weak_ptr<int> layoutHook;  // expires with the engine that holds the hook
    bool passesAdded = false;
};

CanvasRegistry& Registry() {
    static CanvasRegistry r;
    return r;
}

// What the tree walk carries down: the matrix to canvas space, fade state and the clip.
struct WalkState {
    UIMatrix toCanvas;
    float alpha = 1;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;  // screen space, y up
};

// An empty optional means no clip at all, so rects that do not meet must give a zero-sized rect
// instead. With x ranges 0 to 10 and 20 to 30, x0 is 20 and x1 is 10, and the width is clamped
// from -10 to 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The screen-space bounds of a local rect (canvas bounds when canvas is null).
Rect BoundsOf(const UIMatrix& m, const Rect& r, const Canvas* canvas) {
    Vector2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.yMax()}),
                    m.Apply({r.xMax(), r.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    if (!canvas) return {x0, y0, x1 - x0, y1 - y0};
    Vector2 lo = canvas->CanvasToScreenPoint({x0, y0}), hi = canvas->CanvasToScreenPoint({x1, y1});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Applies a fade group on the object to the walk state.
void ApplyGroups(const GameObject& o, WalkState& s) {
    // Groups apply in component order. With 0.5 carried down, a group of alpha 0.5 gives 0.25,
    // while one that ignores its parents gives 0.5 and also drops what earlier groups on the same
    // object contributed.
    for (FadeGroup* g : o.GetComponents<FadeGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups) {
            s.alpha = g->alpha;
            s.blocksRaycasts = g->blocksRaycasts;
        } else {
            s.alpha *= g->alpha;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        }
    }
}

UIMatrix NodeMatrix(const GameObject& o) {
    const Transform& t = o.transform();
    return UIMatrix::TRS({t.localPosition.x, t.localPosition.y}, t.localRotation,
                         {t.localScale.x, t.localScale.y});
}

// Sizes a node to its content when it has a ContentSizeFitter.
void ApplyFitter(GameObject& o, RectTransform& rt, const Rect& parentRect) {
    auto* fitter = o.GetComponent<ContentSizeFitter>();
    if (!fitter || !fitter->enabled()) return;
    FitMode modes[2] = {fitter->horizontalFit, fitter->verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        float want = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(o, axis)
                                                     : LayoutUtility::GetPreferredSize(o, axis);
        // The anchors already give the node a share of the parent, and sizeDelta is what is added
        // to it. In a parent 200 wide, anchors 0.25 and 0.75 span 100, so a wanted width of 130
        // stores 30.
        float span = axis == 0 ? (rt.anchorMax.x - rt.anchorMin.x) * parentRect.width
                               : (rt.anchorMax.y - rt.anchorMin.y) * parentRect.height;
        (axis == 0 ? rt.sizeDelta.x : rt.sizeDelta.y) = want - span;
    }
}

// Works from parent to child, since a node is placed in its parent's finished rect. An inactive
// node is skipped with its whole subtree and keeps the values of its last layout.
void LayoutNode(GameObject& o, const Rect& parentRect, const UIMatrix& parentToCanvas) {
    if (!o.activeSelf()) return;
    Rect childParent = parentRect;
    UIMatrix m = parentToCanvas;
    if (RectTransform* rt = o.rectTransform()) {
        ApplyFitter(o, *rt, parentRect);
        RectPlacement p = PlaceRect(*rt, parentRect);
        rt->rect = p.rect;
        // NodeMatrix reads localPosition, so the new pivot position has to be stored before the
        // matrix is built.
        o.transform().localPosition.x = p.pivotInParent.x;
        o.transform().localPosition.y = p.pivotInParent.y;
        m = parentToCanvas * NodeMatrix(o);
        rt->worldRect = BoundsOf(m, rt->rect, nullptr);
        // Groups arrange before the recursion below, so what they change on the children counts in
        // this same pass.
        for (LayoutGroup* g : o.GetComponents<LayoutGroup>())
            if (g->enabled()) g->Arrange({rt->rect.width, rt->rect.height});
        childParent = rt->rect;
    } else {
        // A node without a RectTransform still moves its children by its matrix, but they are
        // placed against the rect handed down from above.
        m = parentToCanvas * NodeMatrix(o);
    }
    for (GameObject* child : o.children()) LayoutNode(*child, childParent, m);
}

void LayoutRoot(Canvas& canvas, float screenW, float screenH) {
    GameObject& o = *canvas.gameObject();
    Vector2 origin;
    if (canvas.renderMode == RenderMode::ScreenSpaceCamera)
        if (Camera* cam = canvas.worldCamera.get(); cam && cam->isActiveAndEnabled()) {
            PixelRect view = cam->pixelRect(int(screenW), int(screenH));
            origin = {float(view.x), float(view.y)};
            screenW = float(view.width);
            screenH = float(view.height);
        }
    float scale = 1;
    if (auto* scaler = o.GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        scale = scaler->ComputeScale(screenW, screenH);
    // Written as a negation so that NaN is caught as well as zero and negative values; the scale
    // is a divisor in the next line.
    if (!(scale > 0)) scale = 1;
    // Must be stored before canvas.size() is read below. A 1600 x 1200 screen at scale 2 gives a
    // canvas of 800 x 600 units.
    CanvasSystem::SetLayoutResult(canvas, scale, {screenW / scale, screenH / scale}, origin);
    RectTransform& rt = o.rectTransform() ? *o.rectTransform() : o.AddRectTransform();
    Vector2 size = canvas.size();
    // The rect is measured from the pivot: a pivot of 0.5, 0.5 in 800 x 600 gives x -400 and y
    // -300. The matrix below shifts by the pivot again, so the bottom-left corner lands on 0, 0.
    rt.rect = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
    rt.worldRect = {0, 0, size.x, size.y};
    UIMatrix m = UIMatrix::Translate({rt.pivot.x * size.x, rt.pivot.y * size.y});
    for (LayoutGroup* g : o.GetComponents<LayoutGroup>())
        if (g->enabled()) g->Arrange(size);
    for (GameObject* child : o.children()) LayoutNode(*child, rt.rect, m);
}

// Visits graphics in draw order with their walk state (stops at inactive objects and at
// nested canvases that are disabled).
template <class Fn>
void Walk(GameObject& o, WalkState s, const Canvas& canvas, Fn& fn) {
    if (!o.activeInHierarchy()) return;
    ApplyGroups(o, s);
    bool root = false;
    if (auto* c = o.GetComponent<Canvas>()) {
        if (!c->enabled()) return;
        root = c->isRootCanvas();
    }
    // RootState has already put a root canvas's pivot shift into the matrix, so the root's own
    // transform is left out here, as in LayoutRoot.
    if (!root) s.toCanvas = s.toCanvas * NodeMatrix(o);
    const RectTransform* rt = o.rectTransform();
    // Runs before the mask on the same object is applied, so a RectMask clips the object's
    // descendants but not its own graphics.
    for (Graphic* g : o.GetComponents<Graphic>())
        if (g->enabled() && rt) fn(*g, *rt, s);
    if (auto* mask = o.GetComponent<RectMask>(); mask && mask->enabled() && rt)
        s.clip = Intersect(s.clip, BoundsOf(s.toCanvas, rt->rect, &canvas));
    for (GameObject* child : o.children()) Walk(*child, s, canvas, fn);
}

WalkState RootState(Canvas& canvas) {
    WalkState s;
    const RectTransform* rt = canvas.gameObject()->rectTransform();
    Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    s.toCanvas = UIMatrix::Translate({pivot.x * canvas.size().x, pivot.y * canvas.size().y});
    // Groups above the canvas still count.
    float alpha = 1;
    bool blocks = true;
    // Starts at the parent because Walk applies the groups on the canvas object itself; starting
    // at the canvas would count them twice.
    if (GameObject* p = canvas.gameObject()->parent()) {
        alpha = FadeGroup::EffectiveAlpha(*p);
        blocks = FadeGroup::BlocksRaycasts(*p);
    }
    s.alpha = alpha;
    s.blocksRaycasts = blocks;
    // A camera-space canvas shows only inside its camera's viewport.
    if (canvas.renderMode == RenderMode::ScreenSpaceCamera && canvas.worldCamera)
        s.clip =
            Rect{canvas.screenOrigin().x, canvas.screenOrigin().y,
                 canvas.size().x * canvas.scaleFactor(), canvas.size().y * canvas.scaleFactor()};
    return s;
}

}  // namespace

// --- Canvas ---

void Canvas::DescribeFields(ComponentTypeBuilder<Canvas>& f) {
    f.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("worldCamera", &Canvas::worldCamera);
}

// Disabled canvases above count too, so a canvas nested under a disabled one is not a root, and
// LayoutAll and DrawAll pass it by.
bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

const std::vector<Canvas*>& Canvas::all() {
    return Registry().enabled;
}

void Canvas::Awake() {
    if (!gameObject()->rectTransform()) gameObject()->AddRectTransform();
}

void Canvas::OnEnable() {
    auto& r = Registry();
    enableSerial_ = ++r.serial;
    r.enabled.push_back(this);
    CanvasSystem::EnsureInstalled();
}

void Canvas::OnDisable() {
    std::erase(Registry().enabled, this);
}

// --- CanvasScaler ---

void CanvasScaler::DescribeFields(ComponentTypeBuilder<CanvasScaler>& f) {
    f.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ComputeScale(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 ||
        screenHeight <= 0)
        return 1;
    // For a reference of 800 x 600 on a 1600 x 900 screen, sx is 2 and sy is 1.5: Expand gives
    // 1.5, Shrink gives 2, and matching at 0.5 gives the square root of their product, about 1.73.
    float sx = screenWidth / referenceResolution.x;
    float sy = screenHeight / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blend in log space, so 0.5 between a 2x and a 0.5x ratio gives 1x.
            float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            float lg = std::log2(sx) * (1 - t) + std::log2(sy) * t;
            return std::exp2(lg);
        }
    }
}

// --- CanvasSystem ---

void CanvasSystem::SetLayoutResult(Canvas& canvas, float scale, Vector2 size, Vector2 origin) {
    canvas.scaleFactor_ = scale;
    canvas.origin_ = origin;
    canvas.size_ = size;
}

void CanvasSystem::EnsureInstalled() {
    auto& r = Registry();
    if (!r.passesAdded) {
        r.passesAdded = true;
        // This pass lays out for both modes; the overlay pass below only draws, with the stored
        // layout results.
        RenderPasses::Add(RenderOrder::kWorld + 50, [](Renderer& renderer) {
            CanvasSystem::LayoutAll();
            CanvasSystem::DrawAll(renderer, RenderMode::ScreenSpaceCamera);
        });
        RenderPasses::Add(RenderOrder::kCanvas, [](Renderer& renderer) {
            CanvasSystem::DrawAll(renderer, RenderMode::ScreenSpaceOverlay);
        });
    }
    RenderPasses::EnsureInstalled();
    Engine* engine = Engine::Current();
    if (!engine || !r.layoutHook.expired()) return;
    // The hook's lambda keeps the token alive and the registry only watches it. Once the engine's
    // hooks are destroyed the weak pointer expires, which lets a new engine get its hook; until
    // then a second one, which would process input twice per frame, is refused.
    auto token = std::make_shared<int>(0);
    r.layoutHook = token;
    engine->AddFrameHook(FramePhase::Layout, [token] {
        CanvasSystem::LayoutAll();
        EventSystem::Process();
    });
}

std::vector<Canvas*> CanvasSystem::SortedRootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Registry().enabled)
        if (c->isRootCanvas() && c->gameObject()->activeInHierarchy() &&
            c->renderMode != RenderMode::WorldSpace)
            roots.push_back(c);
    // Stable, so canvases of equal order stay in the order they were enabled, the later one on
    // top. The mode is compared first: a camera-space canvas of order 100 still lies under an
    // overlay of order 0.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        if (a->renderMode != b->renderMode)  // camera-space canvases sit under overlays
            return a->renderMode == RenderMode::ScreenSpaceCamera;
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

void CanvasSystem::LayoutAll() {
    float w = float(Screen::width()), h = float(Screen::height());
    for (Canvas* c : SortedRootCanvases()) LayoutRoot(*c, w, h);
}

void CanvasSystem::LayoutCanvas(Canvas& canvas) {
    LayoutRoot(*canvas.rootCanvas(), float(Screen::width()), float(Screen::height()));
}

void CanvasSystem::DrawAll(Renderer& renderer, RenderMode mode) {
    float screenH = float(Screen::height());
    UIMesh mesh;
    std::vector<Vertex> out;
    for (Canvas* canvas : SortedRootCanvases()) {
        if (canvas->renderMode != mode) continue;
        auto draw = [&](Graphic& g, const RectTransform& rt, const WalkState& s) {
            Color c = g.color;
            const Color& t = g.tint();
            Color dc{c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * s.alpha};
            if (dc.a <= 0) return;
            if (s.clip && (s.clip->width <= 0 || s.clip->height <= 0)) return;
            if (g.drawsItself()) {
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                const Rect& r = rt.rect;
                for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.xMax(), r.yMax()}}) {
                    Vector2 q = canvas->CanvasToScreenPoint(s.toCanvas.Apply(corner));
                    x0 = std::min(x0, q.x);
                    x1 = std::max(x1, q.x);
                    y0 = std::min(y0, screenH - q.y);
                    y1 = std::max(y1, screenH - q.y);
                }
                // The edges are rounded, not the size, so two rects that share an edge meet on the
                // same pixel. Edges at 10.4 and 20.6 become 10 and 21, a width of 11.
                const int px = int(std::lround(x0)), py = int(std::lround(y0));
                g.DrawInto(renderer, PixelRect{px, py, int(std::lround(x1)) - px,
                                               int(std::lround(y1)) - py});
                return;
            }
            mesh.Clear();
            g.PopulateMesh(mesh, rt.rect, dc);
            if (mesh.vertices.empty()) return;
            out.resize(mesh.vertices.size());
            bool snap = g.snapToPixels();
            for (size_t i = 0; i < out.size(); ++i) {
                Vertex v = mesh.vertices[i];
                Vector2 p = s.toCanvas.Apply({v.x, v.y});
                Vector2 q = canvas->CanvasToScreenPoint(p);
                v.x = q.x;
                v.y = screenH - q.y;
                if (snap) {
                    v.x = std::round(v.x);
                    v.y = std::round(v.y);
                }
                out[i] = v;
            }
            std::optional<PixelRect> clip;
            if (s.clip) {
                // Rounded outwards, so pixels the clip covers only partly stay visible. The flip
                // to y down swaps the edges: at height 600 a clip from y 100.5 to 200 gives y0 =
                // 400 and y1 = 500.
                int x0 = int(std::floor(s.clip->x)), x1 = int(std::ceil(s.clip->xMax()));
                int y0 = int(std::floor(screenH - s.clip->yMax()));
                int y1 = int(std::ceil(screenH - s.clip->y));
                clip = PixelRect{x0, y0, x1 - x0, y1 - y0};
            }
            if (mesh.sections.empty()) {
                renderer.DrawGeometry(g.mainTexture(), out, mesh.indices, clip);
                return;
            }
            std::span<const int> all(mesh.indices);
            for (const UIMeshSection& sec : mesh.sections) {
                // Clamped because subspan requires a range inside the indices: of 12 indices, a
                // section with first 9 and count 6 draws 3, and one starting past the end draws
                // nothing.
                size_t first = std::min(size_t(std::max(sec.firstIndex, 0)), all.size());
                size_t count = std::min(size_t(std::max(sec.indexCount, 0)), all.size() - first);
                if (count > 0)
                    renderer.DrawGeometry(sec.texture, out, all.subspan(first, count), clip);
            }
        };
        Walk(*canvas->gameObject(), RootState(*canvas), *canvas, draw);
    }
}

std::vector<Graphic*> CanvasSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<Graphic*> hits;
    auto roots = SortedRootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas* canvas = *it;
        std::vector<Graphic*> inCanvas;
        auto test = [&](Graphic& g, const RectTransform& rt, const WalkState& s) {
            // Alpha is not tested: a fully transparent graphic is skipped when drawing but can
            // still be hit.
            if (!g.raycastTarget || !s.blocksRaycasts) return;
            if (s.clip && !s.clip->Contains(screenPoint)) return;
            auto inv = s.toCanvas.Inverse();
            // A matrix without an inverse, as with a scale of zero, leaves no area to hit.
            if (!inv) return;
            Vector2 local = inv->Apply(canvas->ScreenToCanvasPoint(screenPoint));
            if (g.HitTest(local, rt.rect)) inCanvas.push_back(&g);
        };
        Walk(*canvas->gameObject(), RootState(*canvas), *canvas, test);
        // Walk collects in draw order, so the reverse puts the last drawn, topmost graphic first.
        hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
    }
    return hits;
}

}  // namespace engine
