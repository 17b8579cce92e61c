/*
 * Gives buttons and images small ready-made behaviours. The button components hook a method of
 * their own to the Button beside them as they wake, while the image cycler and the template
 * instantiator wait to be called. The hover effect builds its material copy and halo once in
 * Start; after that, pointer, disable and toggle calls go through SetGlow, which keeps the two in
 * step.
 */
#include "game/screens/frame_components.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/services/application.h"
#include "engine/services/log.h"
#include "engine/platform/sprite.h"
#include "engine/platform/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/selectable.h"
#include "game/core/game_flow.h"
#include "game/story/story_text.h"

namespace game {

namespace {

// Does nothing when the object has no Button. The listener looks its Ref up at each click, so a
// click after the component is gone is ignored. Each call adds another listener, so call it once
// per component, as the Awake methods here do.
template <class T>
void OnOwnButton(T* component, void (T::*action)()) {
    auto* button = component->gameObject()->template GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<T> self(component);
    button->onClick.AddListener([self, action] {
        if (T* me = self.get()) (me->*action)();
    });
}

// The halo drawn around a hovered image: a soft band, opaque at its inner edge and fading out,
// as a 9-slice sprite with an empty centre (built once, shared).
constexpr int kGlowBand = 16;

// The band drawn `band` canvas units wide: its kGlowBand-pixel slices at the matching scale.
std::shared_ptr<engine::Sprite> GlowRingSprite(float band) {
    static const std::shared_ptr<engine::Texture> texture = [] {
        const int size = 2 * kGlowBand + 2;
        auto t = std::make_shared<engine::Texture>(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Distance inwards from the nearest edge, in pixels (0 .. band).
                const int d = std::min(std::min(x, size - 1 - x), std::min(y, size - 1 - y));
                // Alpha climbs fast, then flattens towards the inner edge: d = 0 gives 0, d = 8
                // gives f = 0.5 and alpha 0.75, stored as 191, and d = 15 is stored as 254.
                const float f = std::clamp(float(d) / kGlowBand, 0.0f, 1.0f);
                const float a = d >= kGlowBand ? 0.0f : f * (2 - f);  // soft outer edge
                t->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 255)});
            }
        t->Apply();
        return t;
    }();
    const float size = float(texture->width());
    const float b = float(kGlowBand);
    // The texture is shared, but the scale depends on the band, so each call makes its own sprite:
    // a band of 16 gives 100 pixels per unit, 32 gives 50 and draws the same border twice as wide.
    return engine::Sprite::Create(texture, {0, 0, size, size}, {0.5f, 0.5f},
                                  100.0f * b / std::max(band, 1.0f), {b, b, b, b});
}

}  // namespace

void QuitButton::Awake() {
    OnOwnButton(this, &QuitButton::Quit);
}

void QuitButton::Quit() {
    engine::Application::Quit();
}

void PopupScreenBehavior::Awake() {
    OnOwnButton(this, &PopupScreenBehavior::Close);
}

void PopupScreenBehavior::Close() {
    engine::Destroy(gameObject());
}

void MoveToScreenButton::DescribeFields(engine::ComponentTypeBuilder<MoveToScreenButton>& f) {
    f.Field("DestinationScreen", &MoveToScreenButton::DestinationScreen);
}

void MoveToScreenButton::Awake() {
    OnOwnButton(this, &MoveToScreenButton::TriggerMove);
}

void MoveToScreenButton::TriggerMove() {
    if (story_text::Trim(DestinationScreen).empty()) return;
    if (GameFlow* flow = GameFlow::Current()) flow->MoveToScreen(DestinationScreen);
}

void CycleScreenAssets::DescribeFields(engine::ComponentTypeBuilder<CycleScreenAssets>& f) {
    f.Field("image", &CycleScreenAssets::image)
        .Field("screenAssets", &CycleScreenAssets::screenAssets)
        .Field("currIndex", &CycleScreenAssets::currIndex);
}

void CycleScreenAssets::UpdateImage() {
    if (screenAssets.empty()) return;
    // Steps before showing, so three sprites and a start at 0 show 1, 2, 0. An index past the end,
    // as after the list has shrunk, also goes to 0.
    currIndex = currIndex + 1 >= int(screenAssets.size()) ? 0 : currIndex + 1;
    if (engine::Image* target = image.get()) target->sprite = screenAssets[size_t(currIndex)];
}

void InstantiateTemplateAt::DescribeFields(
    engine::ComponentTypeBuilder<InstantiateTemplateAt>& f) {
    f.Field("Template", &InstantiateTemplateAt::Template)
        .Field("Parent", &InstantiateTemplateAt::Parent);
}

void InstantiateTemplateAt::InstantiateTemplate() {
    if (Template && Parent) {
        engine::Instantiate(Template, Parent.get());
        return;
    }
    engine::Log::Error("InstantiateTemplateAt on \"" + name() + "\": instantiating template \"" +
                       (Template ? Template->name() : std::string("(none)")) +
                       "\" failed: " + (Template ? "no Parent set" : "no Template set"));
}

void HoverEffect::DescribeFields(engine::ComponentTypeBuilder<HoverEffect>& f) {
    f.Field("listenerActive", &HoverEffect::listenerActive)
        .Field("alphaMinimumForHover", &HoverEffect::alphaMinimumForHover);
}

float HoverEffect::GlowSizeFor(engine::Vector2 spritePixels) {
    // The shorter side decides: 200 x 150 pixels gives 9, 400 x 400 is held to 18 and 64 x 64 is
    // raised to 6.
    return std::clamp(std::min(spritePixels.x, spritePixels.y) * 0.06f, 6.0f, 18.0f);
}

void HoverEffect::Start() {
    engine::Image* image = gameObject()->GetComponent<engine::Image>();
    if (!image) return;
    image_ = image;
    // A copy of its own lets one image light up without changing others that use the same
    // material.
    material_ = image->material ? std::make_shared<engine::Material>(*image->material)
                                : std::make_shared<engine::Material>();
    material_->SetFloat("_GlowScale", 0);
    material_->SetFloat("_UvScale", GlowPadScale);
    engine::RectTransform* rect = gameObject()->rectTransform();
    const engine::Vector2 size = rect ? engine::Vector2{rect->rect.width, rect->rect.height}
                                      : engine::Vector2{0, 0};
    // Tiling grows with the rectangle, 3.5 repeats for 200 units, so the pattern keeps its scale
    // on images of different sizes.
    material_->SetTextureScale("_HalftonePattern", {size.x * 0.0175f, size.y * 0.0175f});
    if (image->sprite) {
        const engine::Vector2 pixels = image->sprite->pixelSize();
        material_->SetVector("_SpriteTexel", {1 / std::max(pixels.x, 1.0f),
                                              1 / std::max(pixels.y, 1.0f), 0, 0});
        material_->SetFloat("_GlowSize", GlowSizeFor(pixels));
    }
    image->material = material_;
    image->alphaHitTestMinimumThreshold = alphaMinimumForHover;
    // UI images are drawn without their material, so the material's padding and glow would not
    // show: the image keeps its size and the glow is a halo child around it, shown on hover.
    if (rect) {
        // Wide enough to read at a glance: a third of the shorter side, 12 ... 36 units.
        const float band = std::clamp(std::min(size.x, size.y) * 0.33f, 12.0f, 36.0f);
        engine::GameObject* glow = engine::GameObject::Create(kGlowName, gameObject());
        engine::RectTransform* g = &glow->AddRectTransform();
        g->anchorMin = {0, 0};
        g->anchorMax = {1, 1};
        g->anchoredPosition = {0, 0};
        // With the anchors at the parent's corners this is added to the parent's size, one band
        // for each side: a 200 x 60 image has a band of 19.8 and a halo of 239.6 x 99.6.
        g->sizeDelta = {2 * band, 2 * band};
        glow->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
        auto* halo = glow->AddComponent<engine::Image>();
        halo->sprite = GlowRingSprite(band);
        halo->type = engine::ImageType::Sliced;
        halo->fillCenter = false;
        // The halo reaches past the image, so as a raycast target it would catch the pointer
        // outside it.
        halo->raycastTarget = false;
        halo->color = GlowColor;
        glow->SetActive(false);
        glow_ = glow;
    }
}

void HoverEffect::SetGlow(bool enabled) {
    if (material_) material_->SetFloat("_GlowScale", enabled ? 1.0f : 0.0f);
    if (engine::GameObject* glow = glow_.get(); glow && glow->activeSelf() != enabled)
        glow->SetActive(enabled);
}

// Turning the effect on does not light an image the pointer is already over; that waits for the
// next enter.
void HoverEffect::ToggleEffectEnabled(bool flag) {
    listenerActive = flag;
    if (!flag) SetGlow(false);
}

void HoverEffect::OnPointerEnter(engine::PointerEventData&) {
    if (listenerActive) SetGlow(true);
}

void HoverEffect::OnPointerExit(engine::PointerEventData&) {
    SetGlow(false);
}

// A disabled image may get no pointer exit, so the glow is put out here and the image does not
// come back lit.
void HoverEffect::OnDisable() {
    SetGlow(false);
}

void HoverEffect::OnDestroy() {
    // The copy is taken off only while the image still uses it, so a material assigned since Start
    // stays.
    if (engine::Image* image = image_.get(); image && image->material == material_)
        image->material = nullptr;
    material_.reset();
}

void DebugObject::Awake() {
    gameObject()->SetActive(false);
}

}  // namespace game
