// The player's reach into the playthrough's past, over the recorder (PlaythroughRecorder):
//   ReadingControls: the "Back" and "History" buttons shown while a conversation is on screen,
//     and their keys: Page Up or the mouse wheel up steps back one line or choice, H opens the
//     history.
//   HistoryScreen: the scrollable log of the lines and choices of this playthrough (speaker,
//     text, the option taken), newest at the bottom; closed by its button or Escape (BackStack).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/persistence/playthrough_files.h"

namespace game {

class HistoryScreen : public engine::Component {
  public:
    static constexpr const char* kEmptyText = "Nothing has been said yet.";

    engine::Ref<engine::Text> logText;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Button> closeButton;

    static void DescribeFields(engine::ComponentTypeBuilder<HistoryScreen>& f);
    static HistoryScreen* Instance() { return instance_.get(); }

    // The log as display text: a line is its speaker in bold over its text, a choice taken is
    // marked with an arrow. `playerName` stands in for the player character's speaker key.
    static std::string FormatHistory(const History& history, const std::string& playerName);

    void Open();
    void Close();
    bool isOpen() const { return open_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

  private:
    static inline engine::Ref<HistoryScreen> instance_;
    int backHandler_ = 0;
    bool open_ = false;
    // Frames left before the view is put at the newest entry (the layout settles first).
    int scrollToEnd_ = 0;
};

class ReadingControls : public engine::Component {
  public:
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> historyButton;

    static void DescribeFields(engine::ComponentTypeBuilder<ReadingControls>& f);

    // Whether the buttons and keys act now: a conversation on screen, no screen over it, and
    // no name being typed.
    static bool Available();
    static void StepBack();
    static void OpenHistory();

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
