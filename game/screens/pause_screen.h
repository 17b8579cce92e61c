// PauseScreen: the pause menu over the running story (or the final push). An Escape that no
// open screen took (the BackStack's fallback) opens it when nothing else is on screen; while it is
// open the game's time stands still and all audio but the interface sounds holds. It hosts the
// save/load and settings child screens, and closes on Escape (unless a child screen is open), on
// Resume and when a save is loaded.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/selectable.h"
#include "game/core/event_manager.h"

namespace game {

class PauseScreen : public engine::Component {
  public:
    static constexpr float kOpenFade = 0.1f;
    static constexpr float kCloseFade = 0.25f;

    engine::Ref<engine::FadeGroup> canvasGroup;
    // "Save" and "Load" raise "OpenSaveMenu" / "OpenLoadMenu" through TriggerEmptyEvent.
    engine::Ref<engine::Button> saveLoadButton;
    engine::Ref<engine::Button> settingsMenuButton;
    // "Title": back to the title screen.
    engine::Ref<engine::Button> quitButton;
    engine::Ref<engine::Button> resumeButton;

    bool activeChild = false;
    bool isTransitioning = false;

    static void DescribeFields(engine::ComponentTypeBuilder<PauseScreen>& f);

    void Open();
    void Close();
    void ToggleActive(bool flag, float transitionDuration);
    bool isOpen() const;

    void OnPauseMenuChildUpdated(EventMessage* message);
    void OnSaveFileLoaded(EventMessage* message);
    // A back press (Escape) that no screen took.
    void OnBack();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
