// Small components screens and buttons are built from: a quit button, a pop-up closer, a
// button that moves to a named full screen, an image cycler, a template instantiator and a
// marker for debugging-only objects, and a glow on hover for images drawn with a glow material. The button ones act on the Button of their own object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "engine/core/type_registry.h"
#include "engine/platform/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/world/material.h"

namespace game {

class QuitButton : public engine::Component {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<QuitButton>&) {}
    void Quit();

  protected:
    void Awake() override;
};

class PopupScreenBehavior : public engine::Component {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<PopupScreenBehavior>&) {}
    void Close();

  protected:
    void Awake() override;
};

// Registered as "MoveToScreen".
class MoveToScreenButton : public engine::Component {
  public:
    std::string DestinationScreen;
    static void DescribeFields(engine::ComponentTypeBuilder<MoveToScreenButton>& f);
    void TriggerMove();

  protected:
    void Awake() override;
};

class CycleScreenAssets : public engine::Component {
  public:
    engine::Ref<engine::Image> image;
    std::vector<std::shared_ptr<engine::Sprite>> screenAssets;
    int currIndex = 0;
    static void DescribeFields(engine::ComponentTypeBuilder<CycleScreenAssets>& f);
    void UpdateImage();
};

class InstantiateTemplateAt : public engine::Component {
  public:
    std::shared_ptr<engine::ObjectTemplate> Template;
    engine::Ref<engine::GameObject> Parent;
    static void DescribeFields(engine::ComponentTypeBuilder<InstantiateTemplateAt>& f);
    void InstantiateTemplate();
};

// Gives its image a private copy of the glow material (its glow properties set for a renderer
// that draws materials) and a visible halo: a soft band around the image (child "HoverGlow"),
// shown while the pointer is over it.
class HoverEffect : public engine::Component,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler {
  public:
    static constexpr float GlowPadScale = 1.22f;
    static constexpr const char* kGlowName = "HoverGlow";
    static constexpr engine::Color GlowColor{1, 0.86f, 0.55f, 0.9f};
    bool listenerActive = true;
    float alphaMinimumForHover = 1;

    static void DescribeFields(engine::ComponentTypeBuilder<HoverEffect>& f);
    void ToggleEffectEnabled(bool flag);
    void SetGlow(bool enabled);
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    // min(w, h) x 0.06 within 6 ... 18.
    static float GlowSizeFor(engine::Vector2 spritePixels);
    engine::Material* material() const { return material_.get(); }
    engine::GameObject* glow() const { return glow_.get(); }

  protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::Image> image_;
    std::shared_ptr<engine::Material> material_;
    engine::Ref<engine::GameObject> glow_;
};

class DebugObject : public engine::Component {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<DebugObject>&) {}

  protected:
    void Awake() override;
};

}  // namespace game
