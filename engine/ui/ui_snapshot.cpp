// The UI module's answer to the platform's UiProbe: every visible element of the active
// canvases, with its scene path, component type, shown text and window rectangle, and whether a
// pointer press at its centre would reach it as a control.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/screen.h"
#include "engine/platform/ui_probe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"

namespace engine {

namespace {

std::string TypeName(const Component& component) {
    const ComponentType* type = TypeRegistry::Instance().Find(typeid(component));
    return type ? type->name() : std::string("Component");
}

std::string ShownText(const GameObject& object) {
    if (auto* field = object.GetComponent<InputField>()) return UiProbe::StripTags(field->text());
    if (auto* text = object.GetComponent<Text>(); text && text->enabled())
        return UiProbe::StripTags(text->text);
    return "";
}

bool IsUnder(const GameObject* object, const GameObject& ancestor) {
    for (; object; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

class Collector {
  public:
    explicit Collector(int screenHeight) : screenHeight_(float(screenHeight)) {}

    void Walk(const GameObject& object, const std::string& parentPath, int parent = -1) {
        if (!object.activeInHierarchy()) return;
        const std::string path =
            parentPath.empty() ? object.name() : parentPath + "/" + object.name();
        if (Add(object, path, parent)) parent = int(out_.size()) - 1;
        for (GameObject* child : object.children()) Walk(*child, path, parent);
    }

    std::vector<UiElement> Take() { return std::move(out_); }

  private:
    bool Add(const GameObject& object, const std::string& path, int parent) {
        // The element's type: its control, else its graphic (Text, Image, ...).
        Component* main = object.GetComponent<Selectable>();
        auto* graphic = object.GetComponent<Graphic>();
        if (!main && graphic && graphic->enabled()) main = graphic;
        if (!main) return false;
        Vector2 corners[4];
        if (!GetScreenCorners(object, corners)) return false;
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const Vector2& c : corners) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
        UiElement e;
        e.path = path;
        e.type = TypeName(*main);
        e.text = ShownText(object);
        auto* selectable = dynamic_cast<Selectable*>(main);
        if (selectable && e.text.empty()) {
            // A control shows its label's text: the first child text that has some.
            for (Text* text : object.GetComponentsInChildren<Text>()) {
                if (text->enabled() && !text->text.empty()) {
                    e.text = UiProbe::StripTags(text->text);
                    break;
                }
            }
        }
        e.x = minX;
        e.y = screenHeight_ - maxY;
        e.width = maxX - minX;
        e.height = maxY - minY;
        const float alpha = FadeGroup::EffectiveAlpha(object) * (graphic ? graphic->color.a : 1.0f);
        e.visible = e.width > 0 && e.height > 0 && (alpha > 0.001f || selectable);
        if (selectable && e.visible && selectable->IsInteractable() &&
            FadeGroup::IsInteractable(object)) {
            // A press reaches the control only when it is the top hit at its centre (or one of
            // its parts is): a screen or box over it takes the press instead.
            Graphic* top = EventSystem::RaycastTop({(minX + maxX) / 2, (minY + maxY) / 2});
            e.interactable = top && IsUnder(top->gameObject(), object);
        }
        if (!e.visible) return false;
        e.parent = parent;
        out_.push_back(std::move(e));
        return true;
    }

    float screenHeight_;
    std::vector<UiElement> out_;
};

}  // namespace

std::vector<UiElement> VisibleUiElements() {
    // Root canvases in drawing order: lower sorting orders first.
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Canvas::all())
        if (canvas->isRootCanvas() && canvas->isActiveAndEnabled()) roots.push_back(canvas);
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Collector collector(Screen::height());
    for (Canvas* canvas : roots) {
        const GameObject* object = canvas->gameObject();
        std::string parent;
        for (const GameObject* p = object->parent(); p; p = p->parent())
            parent = parent.empty() ? p->name() : p->name() + "/" + parent;
        collector.Walk(*object, parent);
    }
    return collector.Take();
}

void InstallUiProbe() {
    UiProbe::Install(&VisibleUiElements);
}

}  // namespace engine
