// The settings: controls bound to one stored-settings key each (slider, toggle, percentage
// stepper), the settings screen with its three tabs and its display handling (resolutions,
// full screen, the display the window is on), the assist-mode indicator on the Assist tab,
// and two helpers (a sprite swap for tab images, a display observer that stays active).
// Controls write the key first and then raise "PlayerPrefUpdated" with "PlayerPrefKey".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/sprite.h"
#include "engine/platform/window.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"

namespace game {

// Writes the key, then announces it.
void AnnouncePlayerPref(const std::string& key);

class SettingsSlider : public engine::Component {
  public:
    std::string playerPrefKey;
    float defaultValue = 1;
    static void DescribeFields(engine::ComponentTypeBuilder<SettingsSlider>& f);
    void OnValueChanged(float value);
    engine::Slider* slider();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Ref<engine::Slider> slider_;
};

class SettingsToggle : public engine::Component {
  public:
    std::string playerPrefKey;
    int defaultValue = 1;
    static void DescribeFields(engine::ComponentTypeBuilder<SettingsToggle>& f);
    void OnValueChanged(bool value);
    engine::Toggle* toggle();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Ref<engine::Toggle> toggle_;
};

class SettingsPercentageIncrementer : public engine::Component {
  public:
    std::string playerPrefKey;
    float defaultValue = 0;
    float minValue = 0.5f;
    float maxValue = 1;
    float incrementValue = 0.1f;
    engine::Color textColorActive{0, 0, 1, 1};
    engine::Color textColorInactive{0, 0, 0, 1};
    engine::Ref<engine::Button> btnLess;
    engine::Ref<engine::Button> btnMore;
    engine::Ref<engine::Text> displayText;
    float percentage = 1;

    static void DescribeFields(engine::ComponentTypeBuilder<SettingsPercentageIncrementer>& f);
    void Increment();
    void Decrement();
    void ChangeValueBy(float change);
    void RefreshDisplay();
    // "{0:0%}": 0.8 shows as "80%".
    static std::string FormatPercent(float value);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void ReadStored();
};

// A stepper through named values of one key ("Slow", "Normal", "Fast", "Instant"): the less
// and more buttons move one step, the display names the value. The value is stored as the
// key's type in game/core/settings_keys.h says (an Int key as an integer, a Float key as a
// float); a stored value that is none of the steps shows as the nearest one.
class SettingsOptionStepper : public engine::Component {
  public:
    std::string playerPrefKey;
    std::vector<float> values;
    std::vector<std::string> labels;
    float defaultValue = 0;
    engine::Ref<engine::Button> btnLess;
    engine::Ref<engine::Button> btnMore;
    engine::Ref<engine::Text> displayText;
    int index = 0;

    static void DescribeFields(engine::ComponentTypeBuilder<SettingsOptionStepper>& f);
    // Moves by steps (clamped to the ends), writes and announces the value.
    void StepBy(int steps);
    void RefreshDisplay();
    // The index of the value nearest to v (0 without values).
    static int NearestIndex(const std::vector<float>& values, float v);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void ReadStored();
};

// Approximately equal, as the settings compare floats.
bool SettingsApproximately(float a, float b);

class AssistModeActiveToggle : public engine::Component {
  public:
    static constexpr const char* kInactiveLabel = "Assist Mode";
    static constexpr const char* kActiveLabel = "Assist Mode\n<size=70%>ACTIVE</size>";
    engine::Ref<engine::Text> tabText;
    static void DescribeFields(engine::ComponentTypeBuilder<AssistModeActiveToggle>& f);
    static bool IsAssistActive();
    void Refresh();
    void OnPlayerPrefUpdated(EventMessage* message);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

class ImageBooleanStateSwap : public engine::Component {
  public:
    bool isOn = false;
    std::shared_ptr<engine::Sprite> spriteOn;
    std::shared_ptr<engine::Sprite> spriteOff;
    static void DescribeFields(engine::ComponentTypeBuilder<ImageBooleanStateSwap>& f);
    void SetIsOn(bool flag);

  protected:
    void Start() override;
    void Update() override;

  private:
    void Apply();
    bool cachedIsOn_ = false;
};

class SettingsScreen : public engine::Component {
  public:
    enum class NavigationTabType { General = 0, GraphicsAudio = 1, Assist = 2 };
    struct TabNavigationData {
        NavigationTabType Type;
        engine::Ref<engine::Button> Button;
        engine::Ref<engine::GameObject> Content;
        engine::Ref<ImageBooleanStateSwap> SpriteSwap;
    };

    engine::Ref<engine::Dropdown> resolutionDropdown;
    engine::Ref<engine::Button> buttonGeneralTab;
    engine::Ref<engine::Button> buttonGraphicsAudioTab;
    engine::Ref<engine::Button> buttonAssistTab;
    engine::Ref<engine::GameObject> generalContent;
    engine::Ref<engine::GameObject> graphicsAudioContent;
    engine::Ref<engine::GameObject> assistContent;
    engine::Ref<ImageBooleanStateSwap> generalSwap;
    engine::Ref<ImageBooleanStateSwap> graphicsAudioSwap;
    engine::Ref<ImageBooleanStateSwap> assistSwap;
    engine::Ref<engine::Button> closeButton;

    std::vector<engine::DisplayMode> resolutions;
    std::vector<engine::DisplayMode> filteredResolutions;
    float currentRefreshRate = 0;
    int currentResolutionIndex = 0;
    engine::FullScreenMode fullScreenMode = engine::FullScreenMode::FullScreenWindow;
    std::vector<TabNavigationData> tabs;
    engine::DisplayMode maxResolution;
    std::vector<engine::DisplayMode> defaultResolutions;
    std::string currentDisplayName;

    static void DescribeFields(engine::ComponentTypeBuilder<SettingsScreen>& f);
    static SettingsScreen* Instance() { return instance.get(); }

    void Open();
    void Close();
    void SwitchTab(NavigationTabType navigateTo);
    void SetResolution(int resolutionIndex);
    void ToggleFullscreen(bool flag);
    void CheckForDisplayUpdates();
    void RebuildDropdownOptions();
    void OnPlayerPrefUpdated(EventMessage* message);


  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    static inline engine::Ref<SettingsScreen> instance;
    bool started_ = false;
    NavigationTabType currentTab_ = NavigationTabType::General;
};

class CurrentDisplayObserver : public engine::Component {
  public:
    float checkInterval = 1;
    float timeOfLastDisplayCheck = 0;
    static void DescribeFields(engine::ComponentTypeBuilder<CurrentDisplayObserver>& f);

  protected:
    void Update() override;
};

}  // namespace game
