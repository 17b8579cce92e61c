// The runner's HUD pieces and its sounds: the controls check shown before level 5
// (RunnerInputCheck), the progress bar (RunnerProgressBar), the ring counter (RunnerRingsCounter)
// and RunnerAudioManager, which turns the minigame's named sound requests ("RunnerSFX") into
// clips played through the audio manager.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"
#include "engine/platform/sprite.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"

namespace engine {
class AudioClip;
}

namespace game {

class RunnerInputCheck : public engine::Component {
  public:
    engine::Ref<engine::FadeGroup> _canvasGroup;
    engine::Ref<engine::Image> _arrowKeysImg;
    engine::Ref<engine::Image> _spaceBarImg;
    engine::Ref<engine::GameObject> _arrowKeysOK;
    engine::Ref<engine::GameObject> _spaceBarOK;
    // 0 arrows idle, 1 down, 2 left, 3 right, 4 up, 5 letters idle, 6 S, 7 A, 8 D, 9 W.
    std::vector<std::shared_ptr<engine::Sprite>> arrowKeysSprites;
    // 0 idle, 1 pressed.
    std::vector<std::shared_ptr<engine::Sprite>> spaceBarSprites;
    // On touch devices the check shows the on-screen controls instead of keys: the pad (0 idle,
    // 1 down, 2 left, 3 right, 4 up; letter indices show the same direction) and JUMP (0, 1).
    std::vector<std::shared_ptr<engine::Sprite>> touchArrowSprites;
    std::vector<std::shared_ptr<engine::Sprite>> touchSpaceSprites;
    engine::Ref<engine::GameObject> readyText;
    engine::Ref<engine::GameObject> startText;
    bool arrowKeysReady = false;
    bool spaceBarReady = false;
    bool awaitingInput = false;
    float lastArrowKeyWasdSwitch = 0;
    float arrowWasdSwitchRate = 2;
    int arrowKeySpriteOffset = 0;
    float timeArrowPressStart = -1;
    float holdDuration = 0.25f;

    static void DescribeFields(engine::ComponentTypeBuilder<RunnerInputCheck>& f);
    bool IsAwaitingInput() const { return awaitingInput; }

    // Ends once Space has been pressed and a direction held for holdDuration, and the "start"
    // prompt has shown; the check's fade-out continues after it ends.
    engine::Sequence WaitForInputCheck();
    void TouchSpace(bool pressed);
    // direction: 0 down, 1 left, 2 right, 3 up.
    void TouchArrow(int direction, bool pressed);
    // The pad and JUMP pictures are shown (a touch device, and both lists are set).
    bool TouchPictures() const;

  protected:
    void Update() override;

  private:
    void SpaceStep(bool held);
    void ShowArrowPicture(int index);
    void ArrowsReady();
};

class RunnerProgressBar : public engine::Component {
  public:
    engine::Ref<engine::GameObject> fillBar;
    engine::Ref<engine::Image> tovrinIcon;
    std::shared_ptr<engine::Sprite> defaultSprite;
    std::shared_ptr<engine::Sprite> outfitSprite;

    static void DescribeFields(engine::ComponentTypeBuilder<RunnerProgressBar>& f);
    void OnUpdateFill(EventMessage* message);
    void OnResetLevel(EventMessage* message);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetFill(float progress);
};

class RunnerRingsCounter : public engine::Component {
  public:
    engine::Ref<engine::Text> text;
    int ringsToWin = 0;
    int rings = 0;

    static void DescribeFields(engine::ComponentTypeBuilder<RunnerRingsCounter>& f);
    void OnUpdateRings(EventMessage* message);
    void OnSetRingsToWin(EventMessage* message);
    // "1,234" or "7/15".
    static std::string Format(int rings, int ringsToWin);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Redraw();
};

class RunnerAudioManager : public engine::Component {
  public:
    struct RunnerSFXKey {
        std::string name;
        std::shared_ptr<engine::AudioClip> clip;
    };
    std::vector<RunnerSFXKey> sfxList;

    // The minigame's sound names and the clips (content/PortableAssets/SFX) that play them.
    static const std::vector<std::pair<std::string, std::string>>& DefaultClips();

    static void DescribeFields(engine::ComponentTypeBuilder<RunnerAudioManager>&) {}
    void TriggerSFX(EventMessage* message);
    void OnStopMusic(EventMessage* message);
    // The name of the clip a request plays ("" for none): the first exact match.
    std::string ClipNameFor(const std::string& soundName) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<std::string> clipKeys_;
};

}  // namespace game
