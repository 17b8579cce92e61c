/*
 * Shows what the recorder has kept and lets the player step back through it. ReadingControls
 * checks Available each frame to show or hide its buttons, and sends clicks and keys to the same
 * static StepBack and OpenHistory, which check it again. HistoryScreen formats the whole history
 * into one text when it opens, so the log is a snapshot that does not grow while shown. Opening
 * also raises the overlay event and pushes a back handler, and Close takes both back.
 */
#include "game/screens/playthrough_screens.h"

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/dialogue/dialog_view.h"
#include "game/input/back_stack.h"
#include "game/persistence/playthrough_recorder.h"
#include "game/story/story_manager.h"

namespace game {

namespace {

void RaiseOverlay(bool active) {
    EventManager::TriggerEvent(events::ScreenOverlayUpdate,
                               EventMessage{{keys::isScreenActive, active}});
}

}  // namespace

// --- the history log ---

void HistoryScreen::DescribeFields(engine::ComponentTypeBuilder<HistoryScreen>& f) {
    f.Field("logText", &HistoryScreen::logText)
        .Field("scroll", &HistoryScreen::scroll)
        .Field("closeButton", &HistoryScreen::closeButton);
}

// Entries are separated by a blank line. Speaker "Bram" with "Hi", then the choice "Wave", gives
// "<b>Bram</b>\nHi\n\n<color=#EAD08FFF>> Wave</color>".
std::string HistoryScreen::FormatHistory(const History& history, const std::string& playerName) {
    if (history.empty()) return kEmptyText;
    std::string out;
    for (const HistoryEntry& entry : history) {
        if (!out.empty()) out += "\n\n";
        if (entry.choice) {
            // The first > closes the colour tag; the second is the arrow the player sees.
            out += "<color=#EAD08FFF>> " + entry.text + "</color>";
            continue;
        }
        // Lines with no speaker or the nameless one show their text alone, without a heading.
        const bool named = !entry.speaker.empty() &&
                           entry.speaker != DialogView::kNamelessSpeaker;
        if (named) {
            // With an empty player name the speaker key itself is shown.
            const std::string name =
                entry.speaker == DialogView::kPlayerSpeaker && !playerName.empty() ? playerName
                                                                                   : entry.speaker;
            out += "<b>" + name + "</b>\n";
        }
        out += entry.text;
    }
    return out;
}

void HistoryScreen::Awake() {
    // Instance is null until this has run, so OpenHistory does nothing before then.
    instance_ = this;
    engine::Ref<HistoryScreen> self(this);
    if (engine::Button* button = closeButton.get())
        button->onClick.AddListener([self] {
            if (HistoryScreen* s = self.get()) s->Close();
        });
}

void HistoryScreen::Start() {
    // Open may have been called before Start; the log must then stay visible.
    if (!open_) gameObject()->SetActive(false);
}

void HistoryScreen::OnDestroy() {
    // A screen destroyed while open still has its handler on the stack.
    BackStack::Remove(backHandler_);
    // Cleared only if it still points here, so a newer screen that has taken the place stays
    // registered.
    if (instance_.get() == this) instance_ = nullptr;
}

void HistoryScreen::Open() {
    if (open_) return;
    const PlaythroughRecorder* recorder = PlaythroughRecorder::Instance();
    std::string playerName;
    // The name is asked for only while a story is running; otherwise it stays empty and
    // FormatHistory falls back to the speaker key.
    if (StoryManager* story = StoryManager::Instance(); story && story->story())
        playerName = story->GetPlayerName();
    if (engine::Text* text = logText.get())
        text->text = FormatHistory(recorder ? recorder->history() : History{}, playerName);
    open_ = true;
    RaiseOverlay(true);
    gameObject()->SetActive(true);
    // Update counts 2, 1, 0 and scrolls on its second run, once the new text has been laid out.
    scrollToEnd_ = 2;
    engine::Ref<HistoryScreen> self(this);
    backHandler_ = BackStack::Push([self] {
        if (HistoryScreen* s = self.get()) s->Close();
    });
}

void HistoryScreen::Close() {
    // Makes a second call harmless, so the overlay event is not raised twice for one closing.
    if (!open_) return;
    open_ = false;
    BackStack::Remove(backHandler_);
    backHandler_ = 0;
    gameObject()->SetActive(false);
    RaiseOverlay(false);
}

void HistoryScreen::Update() {
    if (scrollToEnd_ > 0 && --scrollToEnd_ == 0)
        if (engine::ScrollRect* view = scroll.get()) {
            // Stops leftover scrolling first, so it cannot carry the view away from the bottom,
            // which is position 0.
            view->StopMovement();
            view->SetNormalizedPosition({0, 0});
        }
}

// --- the buttons and keys ---

void ReadingControls::DescribeFields(engine::ComponentTypeBuilder<ReadingControls>& f) {
    f.Field("backButton", &ReadingControls::backButton)
        .Field("historyButton", &ReadingControls::historyButton);
}

bool ReadingControls::Available() {
    GameFlow* flow = GameFlow::Current();
    if (!flow || !flow->inConversation() || flow->isAScreenActive()) return false;
    if (HistoryScreen* history = HistoryScreen::Instance(); history && history->isOpen())
        return false;
    if (DialogView* dialog = DialogView::Instance();
        dialog && (dialog->awaitingNameEntry || dialog->nameInputScreen))
        return false;
    return true;
}

void ReadingControls::StepBack() {
    // May be null. Available is false without a flow and is tested first in the condition below,
    // so that order protects the call on it.
    GameFlow* flow = GameFlow::Current();
    PlaythroughRecorder* recorder = PlaythroughRecorder::Instance();
    // A story held by a command is mid-way between lines: nothing to step back to yet.
    if (!Available() || !flow->CanAdvanceStory() || !recorder) return;
    DialogView* dialog = DialogView::Instance();
    StoryManager* story = StoryManager::Instance();
    const bool atChoices = story && story->story() && !story->story()->currentChoices().empty();
    // While the dialogue takes no clicks, stepping back is refused unless choices are waiting.
    if (dialog && !dialog->clickInputEnabled() && !atChoices) return;
    recorder->Rewind();
}

void ReadingControls::OpenHistory() {
    if (!Available()) return;
    if (HistoryScreen* history = HistoryScreen::Instance()) history->Open();
}

void ReadingControls::Awake() {
    if (engine::Button* back = backButton.get()) back->onClick.AddListener([] { StepBack(); });
    if (engine::Button* history = historyButton.get())
        history->onClick.AddListener([] { OpenHistory(); });
}

void ReadingControls::Update() {
    const bool available = Available();
    if (engine::Button* back = backButton.get()) {
        // Changes the active state only when it differs, since this runs every frame.
        if (back->gameObject()->activeSelf() != available) back->gameObject()->SetActive(available);
        const PlaythroughRecorder* recorder = PlaythroughRecorder::Instance();
        // With nothing to rewind the button stays visible but cannot be used.
        back->interactable = recorder && recorder->CanRewind();
    }
    if (engine::Button* history = historyButton.get())
        if (history->gameObject()->activeSelf() != available)
            history->gameObject()->SetActive(available);
    if (!available) return;
    // One step per frame, however far the wheel moved. H is read only when no step back was asked
    // for in the same frame.
    if (engine::Input::GetKeyDown(engine::Key::PageUp) ||
        engine::Input::mouseScrollDelta().y > 0)
        StepBack();
    else if (engine::Input::GetKeyDown(engine::Key::H))
        OpenHistory();
}

}  // namespace game
