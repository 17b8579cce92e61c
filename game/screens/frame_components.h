// Small components screens and buttons are built from: a quit button, a pop-up closer, a
// button that moves to a named full screen, an image cycler, a template instantiator and a
// marker for debugging-only objects. The button ones act on the Button of their own object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "engine/core/type_registry.h"
#include "engine/platform/sprite.h"
#include "engine/ui/graphic.h"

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

class DebugObject : public engine::Component {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<DebugObject>&) {}

  protected:
    void Awake() override;
};

}  // namespace game
