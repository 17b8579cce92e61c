// The train map: MapScreen (the overlay, toggled by "ToggleMap", holding the story while open),
// OpenMapButton (the HUD button that toggles it), ChangeEnvironmentButton (one per car: closes
// the map, fades to black and moves to that car's room) and MapMarker (the player's marker,
// placed over the car of the current room whenever the map opens).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/selectable.h"
#include "game/core/event_manager.h"

namespace game {

class MapScreen : public engine::Component {
  public:
    engine::Ref<engine::FadeGroup> canvasGroup;

    static void DescribeFields(engine::ComponentTypeBuilder<MapScreen>& f);

    // The scene's map screen (found and kept on first use); null, with an error, when none.
    static MapScreen* Instance();
    void Init() {}
    void Open();
    void Close();
    void ToggleScreen(EventMessage* message);
    bool isOpen() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    // While open, number key N takes the Nth car, like a click on it.
    void Update() override;

  private:
    static inline engine::Ref<MapScreen> instance;
    int escapeHandler_ = 0;
};

class OpenMapButton : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    static void DescribeFields(engine::ComponentTypeBuilder<OpenMapButton>& f);
    void OnClick();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

class ChangeEnvironmentButton : public engine::Component {
  public:
    std::string Destination;  // an environment name
    bool GoToTopKnot = true;
    engine::Ref<engine::Button> button;

    static void DescribeFields(engine::ComponentTypeBuilder<ChangeEnvironmentButton>& f);
    void OnClick();

    // The fade to black before the move (through the stage's StageFade port).
    static constexpr float kFadeDuration = 0.25f;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// Sits over the car button whose destination is the current room (compared ignoring case and
// surrounding blanks); hidden when the room has no car on the map.
class MapMarker : public engine::Component {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<MapMarker>&) {}
    // Called by the map as it opens.
    void Place();
};

}  // namespace game
