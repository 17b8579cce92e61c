#include "game/screens/frame_components.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/services/application.h"
#include "engine/services/log.h"
#include "engine/ui/selectable.h"
#include "game/core/game_flow.h"
#include "game/story/story_text.h"

namespace game {

namespace {

template <class T>
void OnOwnButton(T* component, void (T::*action)()) {
    auto* button = component->gameObject()->template GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<T> self(component);
    button->onClick.AddListener([self, action] {
        if (T* me = self.get()) (me->*action)();
    });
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
    return std::clamp(std::min(spritePixels.x, spritePixels.y) * 0.06f, 6.0f, 18.0f);
}

void HoverEffect::Start() {
    engine::Image* image = gameObject()->GetComponent<engine::Image>();
    if (!image) return;
    image_ = image;
    material_ = image->material ? std::make_shared<engine::Material>(*image->material)
                                : std::make_shared<engine::Material>();
    material_->SetFloat("_GlowScale", 0);
    material_->SetFloat("_UvScale", GlowPadScale);
    engine::RectTransform* rect = gameObject()->rectTransform();
    const engine::Vector2 size = rect ? engine::Vector2{rect->rect.width, rect->rect.height}
                                      : engine::Vector2{0, 0};
    material_->SetTextureScale("_HalftonePattern", {size.x * 0.0175f, size.y * 0.0175f});
    if (image->sprite) {
        const engine::Vector2 pixels = image->sprite->pixelSize();
        material_->SetVector("_SpriteTexel", {1 / std::max(pixels.x, 1.0f),
                                              1 / std::max(pixels.y, 1.0f), 0, 0});
        material_->SetFloat("_GlowSize", GlowSizeFor(pixels));
    }
    image->material = material_;
    image->alphaHitTestMinimumThreshold = alphaMinimumForHover;
    if (rect) {
        rect->sizeDelta.x += (GlowPadScale - 1) * size.x;
        rect->sizeDelta.y += (GlowPadScale - 1) * size.y;
    }
}

void HoverEffect::SetGlow(bool enabled) {
    if (material_) material_->SetFloat("_GlowScale", enabled ? 1.0f : 0.0f);
}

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

void HoverEffect::OnDisable() {
    SetGlow(false);
}

void HoverEffect::OnDestroy() {
    if (engine::Image* image = image_.get(); image && image->material == material_)
        image->material = nullptr;
    material_.reset();
}

void DebugObject::Awake() {
    gameObject()->SetActive(false);
}

}  // namespace game
