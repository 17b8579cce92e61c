// TitleScreen: the full screen the game opens on. Plays the title music, and its buttons
// continue from the resume point (shown only when there is one), start a new game, open the
// settings or quit. (The load button raises "OnLoadingSave" and
// "OpenLoadMenu" through TriggerEmptyEvent components; the music stops on the first.)
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/audio.h"
#include "engine/ui/selectable.h"
#include "game/core/event_manager.h"

namespace game {

class TitleScreen : public engine::Component {
  public:
    // The title music's asset key; the clip arrives on a later frame and plays with no saved
    // music key.
    std::string titleScreenMusicKey = "Music/Title";
    std::shared_ptr<engine::AudioClip> titleScreenMusic;
    // Shown when a readable resume point exists: back on the line the player last read.
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> newGameButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> quitButton;

    static void DescribeFields(engine::ComponentTypeBuilder<TitleScreen>& f);

    void OnClickContinue();
    void OnClickNewGame();
    void OnClickSettings();
    void OnClickApplicationQuit();
    // The title has no intro animation to skip.
    void SkipIntro() {}
    void OnLoadingSave(EventMessage* message);

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
