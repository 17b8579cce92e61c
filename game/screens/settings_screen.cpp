/*
 * Binds settings controls to keys in PlayerPrefs and applies the display settings. A control loads
 * its key without notifying, and on a user change writes the key and then calls
 * AnnouncePlayerPref, which raises PlayerPrefUpdated with the key's name. AssistModeActiveToggle
 * and SettingsScreen listen for that event between OnEnable and OnDisable and read the value back
 * from PlayerPrefs, so the write has to come before the announcement. SettingsScreen keeps a
 * single instance: Awake claims it and fills the tabs, Start reads the display state, attaches the
 * listeners and hides the screen, and Open and Close show and hide it afterwards.
 * CurrentDisplayObserver reaches that instance on a timer to follow the window between displays.
 */
#include "game/screens/settings_screen.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/services/application.h"
#include "engine/services/json_writer.h"
#include "engine/services/log.h"
#include "engine/services/player_prefs.h"
#include "engine/ui/key_navigation.h"
#include "game/core/events.h"
#include "game/core/settings_keys.h"

namespace game {

// Raises the event only and stores nothing, so callers write the key first. The message carries
// the key's name and not its value; listeners look the value up themselves.
void AnnouncePlayerPref(const std::string& key) {
    EventManager::TriggerEvent(events::PlayerPrefUpdated,
                               EventMessage{{keys::PlayerPrefKey, key}});
}

// The tolerance is a millionth of the larger magnitude, with a tiny floor so that two zeros still
// compare equal under the strict less-than. Near 1.78 it is about 0.0000018.
bool SettingsApproximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_MIN * 8);
}

// ---- slider

void SettingsSlider::DescribeFields(engine::ComponentTypeBuilder<SettingsSlider>& f) {
    f.Field("playerPrefKey", &SettingsSlider::playerPrefKey)
        .Field("defaultValue", &SettingsSlider::defaultValue);
}

// Looked up on first use and kept; while no slider has been found, each call looks again.
engine::Slider* SettingsSlider::slider() {
    if (!slider_) slider_ = gameObject()->GetComponent<engine::Slider>();
    return slider_.get();
}

void SettingsSlider::Awake() {
    if (engine::Slider* s = slider()) {
        // Set without notifying, because a notification would write the loaded value back and
        // announce a change nobody made.
        s->SetValueWithoutNotify(engine::PlayerPrefs::GetFloat(playerPrefKey, defaultValue));
        engine::Ref<SettingsSlider> self(this);
        s->onValueChanged.AddListener([self](float value) {
            if (SettingsSlider* me = self.get()) me->OnValueChanged(value);
        });
    }
}

// Reads the key again, since it may have been written elsewhere while this control was disabled.
void SettingsSlider::OnEnable() {
    if (engine::Slider* s = slider())
        s->SetValueWithoutNotify(engine::PlayerPrefs::GetFloat(playerPrefKey, defaultValue));
}

void SettingsSlider::OnValueChanged(float value) {
    engine::PlayerPrefs::SetFloat(playerPrefKey, value);
    AnnouncePlayerPref(playerPrefKey);
}

// ---- toggle

void SettingsToggle::DescribeFields(engine::ComponentTypeBuilder<SettingsToggle>& f) {
    f.Field("playerPrefKey", &SettingsToggle::playerPrefKey)
        .Field("defaultValue", &SettingsToggle::defaultValue);
}

engine::Toggle* SettingsToggle::toggle() {
    if (!toggle_) toggle_ = gameObject()->GetComponent<engine::Toggle>();
    return toggle_.get();
}

void SettingsToggle::Awake() {
    if (engine::Toggle* t = toggle()) {
        // Any positive integer counts as on, zero and negative ones as off; OnValueChanged writes
        // back just 1 or 0.
        t->SetIsOnWithoutNotify(engine::PlayerPrefs::GetInt(playerPrefKey, defaultValue) > 0);
        engine::Ref<SettingsToggle> self(this);
        t->onValueChanged.AddListener([self](bool value) {
            if (SettingsToggle* me = self.get()) me->OnValueChanged(value);
        });
    }
}

// Picks up a value written while the toggle was disabled, again without raising an event.
void SettingsToggle::OnEnable() {
    if (engine::Toggle* t = toggle())
        t->SetIsOnWithoutNotify(engine::PlayerPrefs::GetInt(playerPrefKey, defaultValue) > 0);
}

void SettingsToggle::OnValueChanged(bool value) {
    engine::PlayerPrefs::SetInt(playerPrefKey, value ? 1 : 0);
    AnnouncePlayerPref(playerPrefKey);
}

// ---- percentage stepper

void SettingsPercentageIncrementer::DescribeFields(
    engine::ComponentTypeBuilder<SettingsPercentageIncrementer>& f) {
    using S = SettingsPercentageIncrementer;
    f.Field("playerPrefKey", &S::playerPrefKey)
        .Field("defaultValue", &S::defaultValue)
        .Field("minValue", &S::minValue)
        .Field("maxValue", &S::maxValue)
        .Field("incrementValue", &S::incrementValue)
        .Field("textColorActive", &S::textColorActive)
        .Field("textColorInactive", &S::textColorInactive)
        .Field("btnLess", &S::btnLess)
        .Field("btnMore", &S::btnMore)
        .Field("displayText", &S::displayText)
        .Field("percentage", &S::percentage);
}

std::string SettingsPercentageIncrementer::FormatPercent(float value) {
    char buffer[32];
    // The format rounds to a whole number, which hides float error: 0.7f is slightly below 0.7 and
    // gives 69.999999, printed as "70%", where cutting off the fraction would give 69.
    std::snprintf(buffer, sizeof buffer, "%.0f%%", double(value) * 100.0);
    return buffer;
}

void SettingsPercentageIncrementer::ReadStored() {
    // Replaces whatever percentage the component was set up with. The stored value is taken as it
    // stands; the limits are applied in ChangeValueBy.
    percentage = engine::PlayerPrefs::GetFloat(playerPrefKey, defaultValue);
    RefreshDisplay();
}

void SettingsPercentageIncrementer::Awake() {
    // The listeners hold a Ref and test it on each click, so they do nothing once get() returns
    // null.
    engine::Ref<SettingsPercentageIncrementer> self(this);
    if (engine::Button* less = btnLess.get())
        less->onClick.AddListener([self] {
            if (auto* me = self.get()) me->Decrement();
        });
    if (engine::Button* more = btnMore.get())
        more->onClick.AddListener([self] {
            if (auto* me = self.get()) me->Increment();
        });
    ReadStored();
}

void SettingsPercentageIncrementer::OnEnable() {
    ReadStored();
}

void SettingsPercentageIncrementer::Increment() {
    ChangeValueBy(incrementValue);
}

void SettingsPercentageIncrementer::Decrement() {
    ChangeValueBy(-incrementValue);
}

// Both buttons end up here. With the default limits of 0.5 and 1, a step of 0.1 from 0.95 stops at
// 1. minValue must not exceed maxValue, as std::clamp requires. The value is written and announced
// even when clamping left it unchanged.
void SettingsPercentageIncrementer::ChangeValueBy(float change) {
    percentage = std::clamp(percentage + change, minValue, maxValue);
    engine::PlayerPrefs::SetFloat(playerPrefKey, percentage);
    AnnouncePlayerPref(playerPrefKey);
    RefreshDisplay();
}

void SettingsPercentageIncrementer::RefreshDisplay() {
    if (engine::Text* text = displayText.get()) {
        text->text = FormatPercent(percentage);
        // Compared with a tolerance because repeated steps gather rounding error: three steps of
        // 0.1 up from 0.5 may not equal 0.8 bit for bit, yet still have to count as the default.
        text->color = SettingsApproximately(percentage, defaultValue) ? textColorInactive
                                                                      : textColorActive;
    }
    // Each button is switched off at its own limit, so at the maximum only the less button can
    // still be pressed.
    if (engine::Button* less = btnLess.get()) less->interactable = minValue < percentage;
    if (engine::Button* more = btnMore.get()) more->interactable = percentage < maxValue;
}

// ---- option stepper

void SettingsOptionStepper::DescribeFields(engine::ComponentTypeBuilder<SettingsOptionStepper>& f) {
    using S = SettingsOptionStepper;
    f.Field("playerPrefKey", &S::playerPrefKey)
        .Field("values", &S::values)
        .Field("labels", &S::labels)
        .Field("defaultValue", &S::defaultValue)
        .Field("btnLess", &S::btnLess)
        .Field("btnMore", &S::btnMore)
        .Field("displayText", &S::displayText);
}

// Linear search by absolute distance. For the values 0.5, 1 and 2, a stored 1.4 lies 0.9, 0.4 and
// 0.6 away, so index 1 wins. On a tie the earlier entry stays, because the comparison is strict:
// 1.5 also gives index 1.
int SettingsOptionStepper::NearestIndex(const std::vector<float>& values, float v) {
    int best = 0;
    for (int i = 1; i < int(values.size()); ++i)
        if (std::fabs(values[i] - v) < std::fabs(values[best] - v)) best = i;
    return best;
}

// The settings table decides which getter is used, and StepBy makes the same choice for writing;
// the two must agree or a value would be read back as the wrong type. For an Int key the default
// loses its fraction. A stored value between steps only selects the nearest index here and is not
// rewritten.
void SettingsOptionStepper::ReadStored() {
    const settings::SettingKey* entry = settings::Find(playerPrefKey);
    const bool isInt = entry && entry->type == settings::SettingType::Int;
    const float stored =
        isInt ? float(engine::PlayerPrefs::GetInt(playerPrefKey, int(defaultValue)))
              : engine::PlayerPrefs::GetFloat(playerPrefKey, defaultValue);
    index = NearestIndex(values, stored);
    RefreshDisplay();
}

void SettingsOptionStepper::Awake() {
    // An unknown key is logged and setup goes on; the value is then read and written as a float.
    if (!settings::Find(playerPrefKey))
        engine::Log::Error("SettingsOptionStepper on \"" + name() + "\": \"" + playerPrefKey +
                           "\" is not a settings key");
    engine::Ref<SettingsOptionStepper> self(this);
    if (engine::Button* less = btnLess.get())
        less->onClick.AddListener([self] {
            if (auto* me = self.get()) me->StepBy(-1);
        });
    if (engine::Button* more = btnMore.get())
        more->onClick.AddListener([self] {
            if (auto* me = self.get()) me->StepBy(1);
        });
    ReadStored();
}

void SettingsOptionStepper::OnEnable() {
    ReadStored();
}

void SettingsOptionStepper::StepBy(int steps) {
    // Without values there is nothing to store, and the clamp below would get an upper bound of
    // -1, under its lower bound of 0.
    if (values.empty()) return;
    // With four values, a step of 1 from index 3 gives 4 and is clamped back to 3.
    index = std::clamp(index + steps, 0, int(values.size()) - 1);
    const settings::SettingKey* entry = settings::Find(playerPrefKey);
    // Rounded rather than cast, so a float just under a whole number, such as 2.9999, is stored as
    // 3 and not 2.
    if (entry && entry->type == settings::SettingType::Int)
        engine::PlayerPrefs::SetInt(playerPrefKey, int(std::lround(values[index])));
    else
        engine::PlayerPrefs::SetFloat(playerPrefKey, values[index]);
    AnnouncePlayerPref(playerPrefKey);
    RefreshDisplay();
}

void SettingsOptionStepper::RefreshDisplay() {
    if (engine::Text* text = displayText.get()) {
        // A label is preferred; where the labels run out before the values do, the number itself
        // is shown. If neither list reaches the index, the text is left as it was.
        if (index < int(labels.size()))
            text->text = labels[index];
        else if (index < int(values.size()))
            text->text = engine::JsonWriter::FormatFloat(values[index]);
    }
    if (engine::Button* less = btnLess.get()) less->interactable = index > 0;
    // Written as index + 1 on the left so that an empty list works too: 1 < 0 is false and the
    // button goes off.
    if (engine::Button* more = btnMore.get()) more->interactable = index + 1 < int(values.size());
}

// ---- assist indicator

void AssistModeActiveToggle::DescribeFields(
    engine::ComponentTypeBuilder<AssistModeActiveToggle>& f) {
    f.Field("tabText", &AssistModeActiveToggle::tabText);
}

// The defaults are the inactive values, so a key that was never stored does not count as
// assistance. Any one setting is enough: a stored speed of 0.8 makes the result true, while
// exactly 1 does not.
bool AssistModeActiveToggle::IsAssistActive() {
    using engine::PlayerPrefs;
    return PlayerPrefs::GetInt(settings::MinigameInvincibility, 0) > 0 ||
           PlayerPrefs::GetInt(settings::MinigameNoFloorGaps, 0) > 0 ||
           PlayerPrefs::GetFloat(settings::MinigameSpeed, 1) < 1 ||
           PlayerPrefs::GetFloat(settings::MinigameRingsRequired, 1) < 1;
}

void AssistModeActiveToggle::Refresh() {
    if (engine::Text* text = tabText.get())
        text->text = IsAssistActive() ? kActiveLabel : kInactiveLabel;
}

void AssistModeActiveToggle::Awake() {
    Refresh();
}

// Refreshes before listening, because changes announced while it was disabled never reached this
// component.
void AssistModeActiveToggle::OnEnable() {
    Refresh();
    EventManager::StartListening(
        events::PlayerPrefUpdated,
        EventListener::Of<&AssistModeActiveToggle::OnPlayerPrefUpdated>(this));
}

void AssistModeActiveToggle::OnDisable() {
    EventManager::StopListening(
        events::PlayerPrefUpdated,
        EventListener::Of<&AssistModeActiveToggle::OnPlayerPrefUpdated>(this));
}

void AssistModeActiveToggle::OnPlayerPrefUpdated(EventMessage* message) {
    const std::string key = MessageGet<std::string>(message, keys::PlayerPrefKey).value_or("");
    // These are the keys IsAssistActive reads. A setting added there has to be added here as well,
    // or the label would not follow it while the tab is showing.
    if (key == settings::MinigameInvincibility || key == settings::MinigameNoFloorGaps ||
        key == settings::MinigameSpeed || key == settings::MinigameRingsRequired)
        Refresh();
}

// ---- image swap

void ImageBooleanStateSwap::DescribeFields(
    engine::ComponentTypeBuilder<ImageBooleanStateSwap>& f) {
    f.Field("isOn", &ImageBooleanStateSwap::isOn)
        .Field("spriteOn", &ImageBooleanStateSwap::spriteOn)
        .Field("spriteOff", &ImageBooleanStateSwap::spriteOff);
}

void ImageBooleanStateSwap::SetIsOn(bool flag) {
    isOn = flag;
    Apply();
}

// Applies once unconditionally: isOn and the cached flag both start as false, so Update alone
// would see no difference and never set the off sprite.
void ImageBooleanStateSwap::Start() {
    Apply();
}

void ImageBooleanStateSwap::Update() {
    // Catches writes made straight to the public isOn field, which bypass SetIsOn.
    if (isOn != cachedIsOn_) Apply();
}

void ImageBooleanStateSwap::Apply() {
    // Recorded before the image is looked up, so a missing image or sprite does not make Update
    // try again every frame.
    cachedIsOn_ = isOn;
    if (auto* image = gameObject()->GetComponent<engine::Image>()) {
        const auto& sprite = isOn ? spriteOn : spriteOff;
        if (sprite) image->sprite = sprite;
    }
}

// ---- settings screen

void SettingsScreen::DescribeFields(engine::ComponentTypeBuilder<SettingsScreen>& f) {
    using S = SettingsScreen;
    f.Field("resolutionDropdown", &S::resolutionDropdown)
        .Field("buttonGeneralTab", &S::buttonGeneralTab)
        .Field("buttonGraphicsAudioTab", &S::buttonGraphicsAudioTab)
        .Field("buttonAssistTab", &S::buttonAssistTab)
        .Field("generalContent", &S::generalContent)
        .Field("graphicsAudioContent", &S::graphicsAudioContent)
        .Field("assistContent", &S::assistContent)
        .Field("generalSwap", &S::generalSwap)
        .Field("graphicsAudioSwap", &S::graphicsAudioSwap)
        .Field("assistSwap", &S::assistSwap)
        .Field("closeButton", &S::closeButton);
}

void SettingsScreen::Awake() {
    // A second screen destroys its own object and leaves before filling its tabs; the first one
    // keeps the instance.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    // A menu: the keyboard alone drives it.
    engine::KeyNavigationScope::Ensure(*gameObject());
    tabs = {{NavigationTabType::General, buttonGeneralTab, generalContent, generalSwap},
            {NavigationTabType::GraphicsAudio, buttonGraphicsAudioTab, graphicsAudioContent,
             graphicsAudioSwap},
            {NavigationTabType::Assist, buttonAssistTab, assistContent, assistSwap}};
}

// Only the registered screen clears the instance, so destroying a duplicate leaves the real one
// reachable.
void SettingsScreen::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void SettingsScreen::OnEnable() {
    EventManager::StartListening(events::PlayerPrefUpdated,
                                 EventListener::Of<&SettingsScreen::OnPlayerPrefUpdated>(this));
}

void SettingsScreen::OnDisable() {
    EventManager::StopListening(events::PlayerPrefUpdated,
                                EventListener::Of<&SettingsScreen::OnPlayerPrefUpdated>(this));
}

void SettingsScreen::Start() {
    // Keeps a duplicate from doing the setup, and a second run from attaching every listener
    // twice.
    if (instance.get() != this || started_) return;
    started_ = true;
    fullScreenMode = engine::PlayerPrefs::GetInt(settings::FullscreenMode, 1) > 0
                         ? engine::FullScreenMode::FullScreenWindow
                         : engine::FullScreenMode::Windowed;
    if (engine::Application::isMobilePlatform()) {
        filteredResolutions.clear();
        currentDisplayName.clear();
    } else {
        resolutions = engine::Screen::resolutions();
        currentRefreshRate = engine::Screen::currentResolution().refreshRate;
        filteredResolutions.clear();
        currentDisplayName = engine::Screen::currentDisplayName();
        // Only after the window moved to another display since the last run: a first run
        // (nothing stored) keeps the window as the player opened it.
        const std::string stored =
            engine::PlayerPrefs::GetString(settings::MonitorDisplayName, "");
        if (!stored.empty() && stored != currentDisplayName) {
            engine::Screen::SetResolution(1920, 1080, fullScreenMode);
            // With the new name stored, the next start on this display finds a match and leaves
            // the resolution alone.
            engine::PlayerPrefs::SetString(settings::MonitorDisplayName, currentDisplayName);
        }
    }
    // The size limit and the fallback list must both be ready before RebuildDropdownOptions, which
    // uses them when the display reports too few modes.
    maxResolution = engine::Screen::currentResolution();
    defaultResolutions.clear();
    // All six sizes are 16:9, matching the aspect filter used for reported modes.
    for (auto [w, h] : {std::pair{1024, 576}, {1280, 720}, {1920, 1080}, {2560, 1440},
                        {3200, 1800}, {3840, 2160}})
        defaultResolutions.push_back({w, h, currentRefreshRate});
    RebuildDropdownOptions();

    engine::Ref<SettingsScreen> self(this);
    auto bindTab = [&](engine::Ref<engine::Button>& button, NavigationTabType type) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, type] {
                if (SettingsScreen* s = self.get()) s->SwitchTab(type);
            });
    };
    bindTab(buttonGeneralTab, NavigationTabType::General);
    bindTab(buttonGraphicsAudioTab, NavigationTabType::GraphicsAudio);
    bindTab(buttonAssistTab, NavigationTabType::Assist);
    if (engine::Dropdown* dropdown = resolutionDropdown.get())
        dropdown->onValueChanged.AddListener([self](int index) {
            if (SettingsScreen* s = self.get()) s->SetResolution(index);
        });
    if (engine::Button* close = closeButton.get())
        close->onClick.AddListener([self] {
            if (SettingsScreen* s = self.get()) s->Close();
        });
    // Brings buttons, contents and tab images into one consistent state before the screen is first
    // opened.
    SwitchTab(NavigationTabType::General);
    // Hidden from the start, without telling the pause menu about a child it never had.
    gameObject()->SetActive(false);
}

void SettingsScreen::Update() {
    CheckForDisplayUpdates();
}

// Rebuilds the list first, since the window size or display may have changed while the screen was
// hidden. The pause menu is told before the screen appears; Close hides first and tells it
// afterwards.
void SettingsScreen::Open() {
    RebuildDropdownOptions();
    EventManager::TriggerEvent(events::PauseMenuChildUpdated,
                               EventMessage{{keys::isScreenActive, true}});
    gameObject()->SetActive(true);
}

void SettingsScreen::Close() {
    gameObject()->SetActive(false);
    EventManager::TriggerEvent(events::PauseMenuChildUpdated,
                               EventMessage{{keys::isScreenActive, false}});
}

void SettingsScreen::SwitchTab(NavigationTabType navigateTo) {
    currentTab_ = navigateTo;
    for (TabNavigationData& tab : tabs) {
        const bool current = tab.Type == navigateTo;
        // The current tab's button is disabled, so it cannot be clicked again while its content is
        // showing.
        if (engine::Button* b = tab.Button.get()) b->interactable = !current;
        if (engine::GameObject* content = tab.Content.get()) content->SetActive(current);
        if (ImageBooleanStateSwap* swap = tab.SpriteSwap.get()) swap->SetIsOn(current);
    }
}

// Collects the modes, filters them, adds fallbacks if needed and then fills the dropdown. Label i
// always describes filteredResolutions[i], and SetResolution relies on that order when it gets an
// index back.
void SettingsScreen::RebuildDropdownOptions() {
    engine::Dropdown* dropdown = resolutionDropdown.get();
    std::vector<std::string> labels;
    if (engine::Application::isMobilePlatform()) {
        labels.push_back("Native");
        currentResolutionIndex = 0;
    } else {
        resolutions = engine::Screen::resolutions();
        currentRefreshRate = engine::Screen::currentResolution().refreshRate;
        filteredResolutions.clear();
        for (const engine::DisplayMode& mode : resolutions) {
            // Skipped before the division below, as such a mode has no meaningful aspect ratio.
            if (mode.height <= 0) continue;
            const float aspect = float(mode.width) / float(mode.height);
            // Keeps 16:9 modes at the current refresh rate. 1920x1080 passes; 1366x768 has an
            // aspect of about 1.7786, some 0.0009 off and far outside the tolerance. The rate must
            // match exactly.
            if (SettingsApproximately(aspect, 1.7777778f) &&
                mode.refreshRate == currentRefreshRate)
                filteredResolutions.push_back(mode);
        }
        // A list of at most one entry offers no choice, so the standard sizes that fit the display
        // are added. With only 1920x1080 reported and a 2560x1440 maximum, the list becomes 1920,
        // 1024, 1280 and 2560 wide; the reported mode stays first and is not added twice.
        if (filteredResolutions.size() <= 1) {
            const bool hadOne = !filteredResolutions.empty();
            const int firstWidth = hadOne ? filteredResolutions.front().width : -1;
            for (const engine::DisplayMode& mode : defaultResolutions) {
                if (mode.height > maxResolution.height || mode.width > maxResolution.width)
                    continue;
                if (hadOne && mode.width == firstWidth) continue;
                filteredResolutions.push_back(mode);
            }
        }
        for (size_t i = 0; i < filteredResolutions.size(); ++i) {
            const engine::DisplayMode& mode = filteredResolutions[i];
            char label[64];
            // %g drops needless decimals: 60 prints as "60" and 59.94 stays "59.94".
            std::snprintf(label, sizeof label, "%dx%d %g Hz", mode.width, mode.height,
                          double(mode.refreshRate));
            labels.push_back(label);
            if (mode.width == engine::Screen::width() && mode.height == engine::Screen::height())
                currentResolutionIndex = int(i);
        }
    }
    // The lists and the index are already up to date here, so a screen without a dropdown still
    // keeps its state.
    if (!dropdown) return;
    dropdown->ClearOptions();
    dropdown->AddOptions(labels);
    // Without notifying, because the value listener calls SetResolution and merely refilling the
    // list would then change the window.
    dropdown->SetValueWithoutNotify(currentResolutionIndex);
    dropdown->RefreshShownValue();
}

void SettingsScreen::SetResolution(int resolutionIndex) {
    if (engine::Application::isMobilePlatform()) return;
    // The negative test comes before the cast, which would turn -1 into a huge unsigned number.
    if (resolutionIndex < 0 || size_t(resolutionIndex) >= filteredResolutions.size()) return;
    const engine::DisplayMode& mode = filteredResolutions[size_t(resolutionIndex)];
    engine::Screen::SetResolution(mode.width, mode.height, fullScreenMode);
}

// Applies the mode but does not store it; the stored key is what leads here through
// OnPlayerPrefUpdated. The mode is kept so that later resolution changes use it too.
void SettingsScreen::ToggleFullscreen(bool flag) {
    if (engine::Application::isMobilePlatform()) return;
    fullScreenMode =
        flag ? engine::FullScreenMode::FullScreenWindow : engine::FullScreenMode::Windowed;
    engine::Screen::SetFullScreenMode(fullScreenMode);
    RebuildDropdownOptions();
}

// Called from this screen's Update and from CurrentDisplayObserver, so the display is also
// followed while the screen is inactive. Nothing happens until the display name differs from the
// remembered one.
void SettingsScreen::CheckForDisplayUpdates() {
    if (engine::Application::isMobilePlatform() || engine::Screen::displayCount() < 2) return;
    const std::string name = engine::Screen::currentDisplayName();
    if (name == currentDisplayName) return;
    currentDisplayName = name;
    engine::PlayerPrefs::SetString(settings::MonitorDisplayName, name);
    // Taken from the new display before the rebuild, which uses it to leave out fallback sizes
    // that do not fit.
    maxResolution = engine::Screen::currentResolution();
    RebuildDropdownOptions();
}

void SettingsScreen::OnPlayerPrefUpdated(EventMessage* message) {
    // Uses the same default of 1 as Start, so a missing key means full screen in both places.
    if (MessageGet<std::string>(message, keys::PlayerPrefKey).value_or("") ==
        settings::FullscreenMode)
        ToggleFullscreen(engine::PlayerPrefs::GetInt(settings::FullscreenMode, 1) > 0);
}

// ---- display observer

void CurrentDisplayObserver::DescribeFields(
    engine::ComponentTypeBuilder<CurrentDisplayObserver>& f) {
    f.Field("checkInterval", &CurrentDisplayObserver::checkInterval);
}

void CurrentDisplayObserver::Update() {
    // Unscaled time keeps the checks going when the game's time scale is zero, as in a pause. With
    // an interval of 1, a check at 10.0 makes calls before 11.0 return early.
    const float now = engine::Time::unscaledTime();
    if (now - timeOfLastDisplayCheck < checkInterval) return;
    timeOfLastDisplayCheck = now;
    if (SettingsScreen* screen = SettingsScreen::Instance()) screen->CheckForDisplayUpdates();
}

}  // namespace game
