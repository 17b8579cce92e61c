// EnvironmentView: shows the room the game is in. On "MoveToEnvironment" it loads the room's
// object template ("Environments/" + key) behind the loading screen, swaps it in, sends the
// story to the room's knot and decides whether the stage stays up; it pans rooms wider than the
// screen, and plays the establishing shot that introduces a room (a pan, a title card in the
// room's colours, the letterbox). Its ScreenShake moves the whole room.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "engine/core/type_registry.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/assets/asset_load_handle.h"
#include "game/core/event_manager.h"
#include "game/effects/stage_frame_effects.h"

namespace game {

class StoryHold;

class EnvironmentView : public engine::Component {
  public:
    using TemplateHandle = AssetLoadHandleOf<engine::ObjectTemplate>;
    static constexpr const char* kPrefix = "Environments/";

    engine::Ref<engine::FadeGroup> sceneUI;
    engine::Ref<engine::Button> panLeft;
    engine::Ref<engine::Button> panRight;
    engine::Ref<engine::GameObject> frameRect;
    float frameBleed = 30;
    float maxPanPercent = 0.9f;
    engine::Ref<ScreenShake> screenShake;
    engine::Ref<engine::Text> roomNameText;
    engine::Ref<engine::GameObject> roomNameRoot;

    static void DescribeFields(engine::ComponentTypeBuilder<EnvironmentView>& f);

    void OnMoveToEnvironment(EventMessage* message);
    void OnEnvironmentLoaded(TemplateHandle& handle, const std::string& assetKey,
                             bool goToTopKnot, bool inConversation,
                             const std::shared_ptr<StoryHold>& hold);
    void DoEstablishingShot(EventMessage* message);

    void PanLeft();
    void PanRight();
    void DoPan(float targetX);
    void OnPanComplete();
    void UpdatePanningBounds();
    void ToggleUI(bool flag);
    void ToggleCharacters(bool flag, float fadeDuration);
    void UnloadCurrentEnvironment();

    const std::string& GetEnvironmentKey() const { return environmentKey_; }
    // The loaded room's root (the panorama), or null.
    engine::GameObject* fullEnvironment() const { return fullEnvironment_.get(); }
    engine::FadeGroup* characters() const { return characters_.get(); }
    float originalPanX() const { return originalPanX_; }
    bool isPlayingEstablishingShot() const { return playingShot_; }

    static engine::Color GetDarkRoomTitleColor(const std::string& roomname);
    static engine::Color GetLightRoomTitleColor(const std::string& roomname);

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SwitchTo(TemplateHandle& handle, const std::string& assetKey, bool goToTopKnot,
                  bool inConversation);
    engine::Sequence EstablishingShot();
    float PanX() const;
    float PanoramaWidth() const;
    float PanoramaHeight() const;
    float FrameWidth() const;
    void SetPanX(float x);

    engine::Ref<engine::FadeGroup> characters_;
    engine::Ref<engine::GameObject> fullEnvironment_;
    float originalPanX_ = 0;
    std::string environmentKey_;
    bool playingShot_ = false;
};

}  // namespace game
