// CreditsScreen: the full screen that scrolls the credit sections upwards (faster while a tap
// or Space is held) and returns to the title once they have scrolled past, after adding the
// sections configured on it at the top (copies of the "PLAYTESTERS" section's layout).
// OSSCopyrightScreen: the pause menu's child screen showing the third-party notices, opened by
// "OpenOSS"; its text is filled from the notices data file.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"

namespace game {

class CreditsScreen : public engine::Component {
  public:
    static constexpr float kSpeed = 100;
    static constexpr float kFastSpeed = 250;
    static constexpr float kMusicFade = 1.5f;
    static constexpr float kWaitBeforeTitle = 1.5f;

    engine::Ref<engine::GameObject> creditsRect;
    bool creditsAnimating = true;
    // The two sections added at the top, each a copy of the PLAYTESTERS section (an empty
    // title adds no section; an empty second column centres the first).
    std::string firstTitle, firstColumnA, firstColumnB;
    std::string secondTitle, secondColumnA, secondColumnB;

    static void DescribeFields(engine::ComponentTypeBuilder<CreditsScreen>& f);

    void InjectExtraCredits();
    static engine::GameObject* CloneSection(engine::GameObject* source, engine::GameObject* parent,
                                            const std::string& name, const std::string& title,
                                            const std::string& columnA, const std::string& columnB);
    static engine::GameObject* CreateSpacer(engine::GameObject* parent, float height);
    static engine::GameObject* FindSection(engine::GameObject* root, const std::string& contains);
    static engine::Text* FindText(engine::GameObject* root, const std::string& contains);
    static engine::Text* FindColumnText(engine::GameObject* section, int index);
    engine::Sequence MoveToTitleScreen();
    // Escape (the back action): on to the title at once, as when the credits have run out.
    void Skip();

  protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int escapeHandler_ = 0;
};

class OSSCopyrightScreen : public engine::Component {
  public:
    // Where the notices go, and the close button; the data file's resource path.
    engine::Ref<engine::Text> noticesText;
    engine::Ref<engine::Button> closeButton;
    std::string noticesPath = "notices/third_party";

    static void DescribeFields(engine::ComponentTypeBuilder<OSSCopyrightScreen>& f);

    void Open();
    void Close();
    void OnOpenEvent(EventMessage* message);
    // The notices file as display text; a file that is missing or malformed says so.
    static std::string NoticesText(const std::string& path);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    int escapeHandler_ = 0;
};

}  // namespace game
