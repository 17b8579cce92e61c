/*
 * Runs the save and load menu: reads the slots from the save file, shows a row per slot, and saves
 * or restores the game when a row is clicked. The open-menu events lead to DisplaySaveFiles, which
 * fills slots_ and lastReadFailed_ and gives the rows their actions; those call SaveIntoSlot or
 * LoadSlot. Saving gathers state from the story, stage, flow, audio and dialogue objects and
 * writes all slots together. Loading tests the story state on a scratch story, then restores the
 * same objects, the story first. An unreadable file is moved aside before a save replaces it.
 */
#include "game/persistence/save_data_manager.h"

#include <chrono>
#include <cstdio>
#include <system_error>

#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/services/application.h"
#include "engine/services/json.h"
#include "engine/services/json_writer.h"
#include "engine/services/log.h"
#include "engine/ui/key_navigation.h"
#include "game/audio/audio_manager.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/dialogue/dialog_view.h"
#include "game/persistence/playthrough_recorder.h"
#include "game/persistence/save_file.h"
#include "game/stage/stage_manager.h"
#include "game/story/ink_parser.h"
#include "game/story/story_manager.h"
#include "ink/story.h"

namespace game {

namespace {

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Copies a parsed value to the writer, recursing into arrays and objects. Integers and floats go
// through different writer calls, so a whole number does not turn into a double on the way.
void WriteJsonValue(const engine::JsonValue& value, engine::JsonWriter& out) {
    switch (value.type()) {
        case engine::JsonType::Null: out.Null(); break;
        case engine::JsonType::Bool: out.Bool(value.AsBool()); break;
        case engine::JsonType::Int: out.Int(value.AsInt64()); break;
        case engine::JsonType::Float: out.Double(value.AsDouble()); break;
        case engine::JsonType::String: out.String(value.AsString()); break;
        case engine::JsonType::Array:
            out.BeginArray();
            for (const engine::JsonValue& item : value.Items()) WriteJsonValue(item, out);
            out.EndArray();
            break;
        case engine::JsonType::Object:
            out.BeginObject();
            for (const auto& [key, member] : value.Members()) {
                out.Key(key);
                WriteJsonValue(member, out);
            }
            out.EndObject();
            break;
    }
}

}  // namespace

void SaveDataManager::DescribeFields(engine::ComponentTypeBuilder<SaveDataManager>& f) {
    f.Field("saveFileTemplate", &SaveDataManager::saveFileTemplate)
        .Field("titleText", &SaveDataManager::titleText)
        .Field("descriptionText", &SaveDataManager::descriptionText)
        .Field("closeButton", &SaveDataManager::closeButton);
}

std::filesystem::path SaveDataManager::SaveFilePath() {
    return std::filesystem::path(engine::Application::persistentDataPath()) / kSaveFileName;
}

void SaveDataManager::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    // A menu: the keyboard alone drives it.
    engine::KeyNavigationScope::Ensure(*gameObject());
    engine::Ref<SaveDataManager> self(this);
    if (engine::Button* close = closeButton.get())
        close->onClick.AddListener([self] {
            if (SaveDataManager* m = self.get()) m->Close();
        });
}

void SaveDataManager::Start() {
    // A duplicate that Awake marked for destruction must not register, or it would handle the menu
    // events as well.
    if (instance.get() != this) return;
    // Listens from the first start on, also while the screen is hidden.
    EventManager::StartListening(events::OpenSaveMenu,
                                 EventListener::Of<&SaveDataManager::OnOpenSaveMenu>(this));
    EventManager::StartListening(events::OpenLoadMenu,
                                 EventListener::Of<&SaveDataManager::OnOpenLoadMenu>(this));
    listening_ = true;
    if (saveFileTemplate) saveFileTemplate->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

void SaveDataManager::OnDestroy() {
    if (listening_) {
        EventManager::StopListening(events::OpenSaveMenu,
                                    EventListener::Of<&SaveDataManager::OnOpenSaveMenu>(this));
        EventManager::StopListening(events::OpenLoadMenu,
                                    EventListener::Of<&SaveDataManager::OnOpenLoadMenu>(this));
    }
    if (instance.get() == this) instance = nullptr;
}

std::string SaveDataManager::FormatSaveTime(const std::tm& local) {
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",
                                              "May",     "June",     "July",      "August",
                                              "September", "October", "November", "December"};
    const int month = local.tm_mon >= 0 && local.tm_mon < 12 ? local.tm_mon : 0;
    // Twelve-hour clock: tm_hour 0 becomes 12 with AM, 12 stays 12 with PM, and 13 becomes 1 with
    // PM.
    int hour = local.tm_hour % 12;
    if (hour == 0) hour = 12;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %02d, %04d %d:%02d %s", kMonths[month],
                  local.tm_mday, local.tm_year + 1900, hour, local.tm_min,
                  local.tm_hour < 12 ? "AM" : "PM");
    return buffer;
}

std::filesystem::path SaveDataManager::KeptAsidePath(const std::filesystem::path& file,
                                                     const std::tm& local) {
    char stamp[32];
    // Zero-padded from year down to second, so the names made for one file sort by time. tm_year
    // counts from 1900 and tm_mon from 0, hence the offsets.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::filesystem::path aside = file;
    aside += std::string(".unreadable-") + stamp;
    return aside;
}

// Returns kSlotCount slots whatever the file holds: a missing or unreadable file gives empty ones,
// surplus entries are dropped and null entries stay empty. lastReadFailed_ separates a missing
// file, which is normal before the first save, from one that is there but cannot be read.
std::vector<SaveData> SaveDataManager::ReadSaveDataFromFile() {
    std::vector<SaveData> slots(kSlotCount);
    lastReadFailed_ = false;
    const std::filesystem::path path = SaveFilePath();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return slots;
    std::string readError;
    auto list = ReadSaveFile(path, readError);
    engine::Log::Info("Read save data from " + path.string());
    if (!list) {
        lastReadFailed_ = true;
        engine::Log::Error("Save file " + path.string() + " cannot be read (" + readError +
                           "); it is kept as it is and moved aside before the next save");
        return slots;
    }
    if (list->DataList) {
        const auto& entries = *list->DataList;
        for (size_t i = 0; i < slots.size() && i < entries.size(); ++i)
            if (entries[i]) slots[i] = *entries[i];
    }
    return slots;
}

// Returns true when the path may be written: no file there, a readable one, or a damaged one that
// has now been renamed. The file is read again here instead of relying on lastReadFailed_, since
// it may have changed after the menu was opened.
bool SaveDataManager::KeepDamagedFileAside(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
    std::string readError;
    auto list = ReadSaveFile(path, readError);
    if (list) return true;
    std::filesystem::path aside = KeptAsidePath(path, LocalNow());
    // Two saves within one second would give the same name, and a rename can replace an existing
    // file. The loop tries the suffixes -2, -3 and so on until a name is unused, taking the time
    // anew on each pass.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
        aside = KeptAsidePath(path, LocalNow());
        aside += "-" + std::to_string(n);
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        engine::Log::Error("Save file " + path.string() + " cannot be read (" +
                           readError + ") and cannot be moved aside to " +
                           aside.string() + " (" + ec.message() + "); nothing is saved");
        return false;
    }
    engine::Log::Error("Save file " + path.string() + " cannot be read (" + readError +
                       "); kept as " + aside.string());
    return true;
}

bool SaveDataManager::WriteSaveDataToFile(const std::vector<SaveData>& data) {
    const std::filesystem::path path = SaveFilePath();
    // Has to come before the write, which would otherwise replace a damaged file and lose its
    // content.
    if (!KeepDamagedFileAside(path)) return false;
    SaveDataList list;
    list.DataList.emplace();
    for (const SaveData& slot : data) list.DataList->push_back(slot);
    if (std::string error; !WriteSaveFile(path, list, error)) {
        engine::Log::Error("Cannot save the game: " + error);
        return false;
    }
    lastReadFailed_ = false;
    return true;
}

// A missing owner leaves its member of the record absent. LoadFile later skips an absent stage
// state and uses default game and dialogue states.
SaveData SaveDataManager::CreateSaveState() {
    SaveData data;
    data.SaveTime = FormatSaveTime(LocalNow());
    if (StoryManager* story = StoryManager::Instance()) data.StoryState = story->GetStoryStateJson();
    if (StageManager* stage = StageManager::Instance()) data.StageStage = stage->GetState();
    if (GameFlow* flow = GameFlow::Current()) data.GameState = flow->GetState();
    if (AudioManager* audio = AudioManager::Instance()) data.AudioState = audio->GetState();
    if (DialogView* dialog = DialogView::Instance()) data.DialogState = dialog->GetState();
    return data;
}

// Three outcomes: text with `fits` true is to be loaded as it is; text with `fits` false can only
// be resumed from the place it names; nullopt means the state is unusable. `error` is filled in
// the second case too. The running story is not touched, so LoadSlot can call this before it
// raises an event.
std::optional<std::string> SaveDataManager::CheckedStoryState(const std::string& text,
                                                              bool& fits, std::string& error) {
    fits = false;
    std::string indented;
    try {
        auto document = engine::JsonDocument::TryParse(text, "story state", error);
        if (!document) return std::nullopt;
        engine::JsonWriter writer(/*pretty=*/true);
        WriteJsonValue(document->root(), writer);
        indented = writer.Take();
    } catch (const engine::JsonError& e) {
        error = e.what();
        return std::nullopt;
    }
    // Tried on a scratch copy of the story first, so a state the story rejects changes nothing.
    StoryManager* manager = StoryManager::Instance();
    // Passing this check is what allows LoadFile to use StoryManager::Instance() without a null
    // test of its own.
    if (!manager || !manager->story() || !manager->inkJSONAsset) {
        error = "no running story to load it into";
        return std::nullopt;
    }
    ink::LoadError loadError;
    std::unique_ptr<ink::Story> scratch =
        ink::Story::FromJson(manager->inkJSONAsset->text(), &loadError);
    // With no scratch story to test on, the state counts as fitting and the decision is left to
    // the real load in LoadFile, which puts the earlier story state back if it fails.
    fits = !scratch || scratch->state().LoadJson(indented, &loadError);
    if (fits) return indented;
    error = "the story does not take it: " + loadError.message;
    // Only a story state that says where it stood can go on at the nearest knot; anything else
    // is no state of this story at all.
    if (SavedStoryPath(indented).empty()) return std::nullopt;
    return indented;
}

// Finds where a saved story stood by reading its JSON directly, without a story object. It looks
// in the last thread of the current flow for the last call stack element with a cPath, then at the
// first current choice, and hands the path it finds to InkParser::KnotPath. The result is empty
// when neither gives a path.
std::string SaveDataManager::SavedStoryPath(const std::string& stateJson) {
    std::string error;
    auto document = engine::JsonDocument::TryParse(stateJson, "story state", error);
    if (!document) return "";
    try {
        const engine::JsonValue root = document->root();
        auto flows = root.Find("flows");
        if (!flows || !flows->IsObject() || flows->size() == 0) return "";
        std::optional<engine::JsonValue> flow;
        if (auto name = root.Find("currentFlowName"); name && name->IsString())
            flow = flows->Find(name->AsString());
        // A missing or unknown flow name falls back to the first flow; the size check above
        // guarantees that there is one.
        if (!flow) flow = flows->Members().front().second;
        if (auto callstack = flow->Find("callstack")) {
            if (auto threads = callstack->Find("threads"); threads && threads->size() > 0) {
                const engine::JsonValue thread = threads->At(threads->size() - 1);
                if (auto elements = thread.Find("callstack")) {
                    const std::vector<engine::JsonValue> items = elements->Items();
                    // Searched from the end because the last element is the innermost call;
                    // elements without a cPath are passed over. With three elements of which only
                    // the first two have a cPath, the second one's path is used.
                    for (auto it = items.rbegin(); it != items.rend(); ++it)
                        if (auto path = it->Find("cPath"); path && path->IsString())
                            return InkParser::KnotPath(path->AsString());
                }
            }
        }
        if (auto choices = flow->Find("currentChoices"); choices && choices->size() > 0)
            if (auto target = choices->At(0).Find("targetPath"); target && target->IsString())
                return InkParser::KnotPath(target->AsString());
    } catch (const engine::JsonError&) {
    }
    return "";
}

// Puts a record into the running game. `data` is changed on the way: the story state is replaced
// by its re-indented text, and after a fallback the story, dialogue and game parts are rewritten
// to match what is shown. `warning` is set only in that fallback.
bool SaveDataManager::LoadFile(SaveData& data, std::string* warning) {
    std::string error;
    bool fits = false;
    auto state = CheckedStoryState(data.StoryState.value_or(""), fits, error);
    if (!state) {
        engine::Log::Error("Save slot does not load: its story state is not usable (" + error +
                           "); the game goes on as it was");
        return false;
    }
    data.StoryState = *state;
    GameManagerGameState game = data.GameState.value_or(GameManagerGameState{});
    StoryManager* story = StoryManager::Instance();
    DialogViewDialogState dialogState = data.DialogState.value_or(DialogViewDialogState{});
    if (fits) {
        // Kept so that a load that fails midway can be undone. The return below comes before
        // stage, audio, flow and dialogue are touched.
        const std::string before = story->GetStoryStateJson();
        if (!story->LoadStoryState(*data.StoryState, game.inConversation)) {
            story->LoadStoryState(before, game.inConversation);
            return false;
        }
    } else {
        // Saved before a story update: the story's own fallback keeps the globals that still
        // load and places the story at the start of the nearest knot that still exists; the
        // player's next tap goes on from there.
        std::string why;
        story->ResumeFromState(*data.StoryState, SavedStoryPath(*data.StoryState), &why,
                               /*thenContinue=*/false);
        if (warning) *warning = why;
        dialogState = DialogViewDialogState{};
        dialogState.currentDialog = kStoryChangedNotice;
        dialogState.currentSpeaker = "";
        game.inConversation = true;
        // The record now describes what is shown, so keeping it (as the resume point) does
        // not fall back a second time.
        data.StoryState = story->GetStoryStateJson();
        data.DialogState = dialogState;
        data.GameState = game;
    }
    // The stage reads story variables, so it follows the story.
    if (StageManager* stage = StageManager::Instance(); stage && data.StageStage)
        stage->LoadState(*data.StageStage);
    if (AudioManager* audio = AudioManager::Instance()) audio->LoadState(data.AudioState);
    GameFlow* flow = GameFlow::Current();
    // `game` is used and not data.GameState, since it also covers a record without a game state
    // and carries the inConversation flag set by the fallback.
    if (flow) flow->LoadState(game);
    if (DialogView* dialog = DialogView::Instance()) dialog->LoadState(dialogState, game.inConversation);
    if (flow) flow->ToggleHUD(true, 0);
    return true;
}

void SaveDataManager::OnOpenSaveMenu(EventMessage*) {
    Open();
    DisplaySaveFiles(false);
    if (titleText) titleText->text = kSaveTitle;
    // Depends on DisplaySaveFiles having run, because reading the file there sets lastReadFailed_.
    if (descriptionText) descriptionText->text = lastReadFailed_ ? kUnreadableNotice : kSaveDescription;
}

void SaveDataManager::OnOpenLoadMenu(EventMessage*) {
    Open();
    DisplaySaveFiles(true);
    if (titleText) titleText->text = kLoadTitle;
    if (descriptionText) descriptionText->text = lastReadFailed_ ? kUnreadableNotice : kLoadDescription;
}

void SaveDataManager::Open() {
    EventManager::TriggerEvent(events::PauseMenuChildUpdated,
                               EventMessage{{keys::isScreenActive, true}});
    gameObject()->SetActive(true);
}

void SaveDataManager::Close() {
    RemoveRows();
    slots_.clear();
    gameObject()->SetActive(false);
    EventManager::TriggerEvent(events::PauseMenuChildUpdated,
                               EventMessage{{keys::isScreenActive, false}});
}

void SaveDataManager::OnclickToggleMenuButton() {
    if (gameObject()->activeSelf())
        Close();
    else
        Open();
}

// Clears the displayed rows by destroying the active siblings of the template. The template
// itself, switched off just before, and inactive siblings stay. Anything else placed active under
// the same parent would go too.
void SaveDataManager::RemoveRows() {
    rows_.clear();
    SaveFileView* row = saveFileTemplate.get();
    if (!row) return;
    row->gameObject()->SetActive(false);
    engine::GameObject* parent = row->gameObject()->parent();
    if (!parent) return;
    for (engine::GameObject* child : parent->children())
        if (child != row->gameObject() && child->activeSelf()) engine::Destroy(child);
}

void SaveDataManager::DisplaySaveFiles(bool isLoadMenu) {
    RemoveRows();
    isLoadMenu_ = isLoadMenu;
    slots_ = ReadSaveDataFromFile();
    SaveFileView* row = saveFileTemplate.get();
    if (!row) {
        engine::Log::Error("SaveDataManager on \"" + name() + "\": no saveFileTemplate row");
        return;
    }
    engine::GameObject* parent = row->gameObject()->parent();
    engine::Ref<SaveDataManager> self(this);
    for (int i = 0; i < kSlotCount; ++i) {
        SaveFileView* copy = engine::Instantiate(*row, parent);
        if (!copy) continue;
        copy->gameObject()->SetActive(true);
        // Stays empty for a load-menu row that has nothing to load. Save rows get an action even
        // when the file is unreadable, since saving moves that file aside first.
        std::function<void()> action;
        if (!isLoadMenu)
            action = [self, i] {
                if (SaveDataManager* m = self.get()) m->SaveIntoSlot(i);
            };
        else if (!lastReadFailed_ && !SaveFileView::IsEmpty(&slots_[size_t(i)]))
            action = [self, i] {
                if (SaveDataManager* m = self.get()) m->LoadSlot(i);
            };
        copy->Init(i, &slots_[size_t(i)], std::move(action));
        copy->SetProblem(lastReadFailed_ ? SaveFileView::Problem::UnreadableFile
                                         : SaveFileView::Problem::None);
        rows_.push_back(copy);
    }
}

void SaveDataManager::SaveIntoSlot(int index) {
    // Close empties slots_, so after it the size test rejects even index 0.
    if (index < 0 || index >= kSlotCount || size_t(index) >= slots_.size()) return;
    // The new state goes into a copy, so slots_ and the rows keep what they had when the write
    // fails.
    std::vector<SaveData> updated = slots_;
    updated[size_t(index)] = CreateSaveState();
    if (!WriteSaveDataToFile(updated)) return;
    // The slot's history beside it (the save file keeps its own format).
    if (PlaythroughRecorder* recorder = PlaythroughRecorder::Instance()) {
        std::string error;
        if (!playthrough_files::WriteSlotHistory(index, kSlotCount, recorder->history(), error))
            engine::Log::Error("The history of save slot " + std::to_string(index + 1) +
                               " was not kept: " + error);
    }
    slots_ = std::move(updated);
    // The other rows' look changes too once a damaged file has been replaced.
    for (size_t i = 0; i < rows_.size(); ++i) {
        SaveFileView* row = rows_[i].get();
        if (!row) continue;
        row->SetProblem(SaveFileView::Problem::None);
        row->UpdateInfoText(&slots_[i]);
    }
}

void SaveDataManager::LoadSlot(int index) {
    if (index < 0 || size_t(index) >= slots_.size()) return;
    // A copy, because LoadFile rewrites the record it is given, and event listeners run before the
    // slot is last used.
    SaveData slot = slots_[size_t(index)];
    // Checked before anything reacts to the load, so a slot that cannot load changes nothing.
    std::string error;
    bool fits = false;
    if (!CheckedStoryState(slot.StoryState.value_or(""), fits, error)) {
        engine::Log::Error("Save slot " + std::to_string(index + 1) +
                           " does not load: its story state is not usable (" + error +
                           "); the game goes on as it was");
        if (size_t(index) < rows_.size() && rows_[size_t(index)])
            rows_[size_t(index)]->SetProblem(SaveFileView::Problem::SlotDidNotLoad);
        return;
    }
    // Raised once before the state changes and once more after a successful load; a load that
    // fails inside LoadFile has raised only the first.
    EventManager::TriggerEvent(events::LoadedSaveState);
    if (!LoadFile(slot)) {
        if (size_t(index) < rows_.size() && rows_[size_t(index)])
            rows_[size_t(index)]->SetProblem(SaveFileView::Problem::SlotDidNotLoad);
        return;
    }
    EventManager::TriggerEvent(events::LoadedSaveState);
    // LoadFile may have rewritten `slot`, so the recorder gets the record as it was actually
    // loaded, along with the history kept for that slot.
    if (PlaythroughRecorder* recorder = PlaythroughRecorder::Instance())
        recorder->AdoptLoadedSlot(slot,
                                  playthrough_files::ReadSlotHistories(kSlotCount)[size_t(index)]);
    // Reached only on success: a failed load leaves the menu open.
    Close();
}

}  // namespace game
