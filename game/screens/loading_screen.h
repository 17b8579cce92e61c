// LoadingScreen: covers the view while a room loads. Lives in the main scene for good; shown
// on "ShowLoadingScreen" and hidden on "HideLoadingScreen" (raised around a room change) by its
// fade group, and hidden from its first start.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/fade_group.h"
#include "game/core/event_manager.h"

namespace game {

class LoadingScreen : public engine::Component {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<LoadingScreen>&) {}

    static LoadingScreen* Instance() { return instance_.get(); }
    bool IsVisible() const { return isVisible_; }

    // The message is not used.
    void Show(EventMessage* message = nullptr);
    void Hide(EventMessage* message = nullptr);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<LoadingScreen> instance_;
    engine::FadeGroup* canvasGroup_ = nullptr;
    bool isVisible_ = false;
};

}  // namespace game
