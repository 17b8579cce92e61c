/*
 * Fills one row of the save and load screen from a slot record. Init stores the row's action and
 * wires the button, then UpdateInfoText chooses the filled or empty look and copies the slot's
 * texts and picture in. Both rely on onClick: whether it holds an action decides if the button
 * reacts and its graphics show, so it must be set before UpdateInfoText runs. SetProblem works
 * apart from them, and its message stays until it is called again.
 */
#include "game/persistence/save_file_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/services/application.h"
#include "engine/services/resources.h"

namespace game {

namespace {

// Strips spaces only, not tabs or newlines. A string of nothing but blanks returns early, because
// substr would throw on a start of npos.
std::string TrimBlanks(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

void SetShown(const std::vector<engine::Ref<engine::Graphic>>& graphics, bool shown) {
    for (const auto& g : graphics)
        if (engine::Graphic* graphic = g.get()) graphic->SetEnabled(shown);
}

void MoveAndCap(engine::Text* text, engine::Vector2 position, float cap) {
    if (!text) return;
    if (engine::RectTransform* rect = text->gameObject()->rectTransform())
        rect->anchoredPosition = position;
    // The size is only ever lowered and the position is absolute, so running this on every refresh
    // gives the same result as running it once.
    text->fontSize = std::min(text->fontSize, cap);
}

}  // namespace

void SaveFileView::DescribeFields(engine::ComponentTypeBuilder<SaveFileView>& f) {
    f.Field("slotNumber", &SaveFileView::slotNumber)
        .Field("playerName", &SaveFileView::playerName)
        .Field("dateTime", &SaveFileView::dateTime)
        .Field("locationName", &SaveFileView::locationName)
        .Field("playerEnvironmentThumb", &SaveFileView::playerEnvironmentThumb)
        .Field("capsuleBacking", &SaveFileView::capsuleBacking)
        .Field("locationThumbSprites", &SaveFileView::locationThumbSprites)
        .Field("fileWithDataElements", &SaveFileView::fileWithDataElements)
        .Field("noFileDataElements", &SaveFileView::noFileDataElements)
        .Field("buttonElements", &SaveFileView::buttonElements)
        .Field("button", &SaveFileView::button)
        .Field("problemText", &SaveFileView::problemText);
}

// A false result also guarantees that data is not null, which UpdateInfoText relies on when it
// dereferences it after its early return.
bool SaveFileView::IsEmpty(const SaveData* data) {
    return !data || !data->StoryState || data->StoryState->empty();
}

// Puts a space before each ASCII capital, the first included, and trims that one off:
// "MessyDiningCar" becomes " Messy Dining Car", then "Messy Dining Car". A run of capitals is
// split letter by letter.
std::string SaveFileView::SplitCamelCase(const std::string& input) {
    std::string out;
    out.reserve(input.size() * 2);
    for (char c : input) {
        if (c >= 'A' && c <= 'Z') out.push_back(' ');
        out.push_back(c);
    }
    return TrimBlanks(out);
}

std::string SaveFileView::LocationCaption(const std::string& environment) {
    if (environment == "Prologue" || environment == "MessyDiningCar" ||
        environment == "LockdownDiningCar")
        return "Dining Car";
    std::string caption = SplitCamelCase(environment);
    std::replace(caption.begin(), caption.end(), '_', ' ');
    // The second trim is for underscores at the ends, which have only now become blanks.
    return TrimBlanks(caption);
}

void SaveFileView::Init(int index, const SaveData* data, std::function<void()> onClickIn) {
    if (engine::Text* number = slotNumber.get()) number->text = std::to_string(index + 1);
    engine::Button* b = button.get();
    if (!b) return;
    // Init may run again on the same row; without this, one click would run the action once per
    // earlier Init.
    b->onClick.RemoveAllListeners();
    onClick = std::move(onClickIn);
    // Tests the member, since onClickIn has been moved from. With no action, no listener is added
    // and the button is made non-interactable below.
    if (onClick) {
        engine::Ref<SaveFileView> self(this);
        b->onClick.AddListener([self] {
            // A copy: the action may rebuild this row.
            if (SaveFileView* view = self.get(); view && view->onClick) {
                std::function<void()> action = view->onClick;
                action();
            }
        });
    }
    b->interactable = bool(onClick);
    UpdateInfoText(data);
}

void SaveFileView::UpdateInfoText(const SaveData* data) {
    ApplyMobileTextLayout();
    const bool empty = IsEmpty(data);
    SetShown(fileWithDataElements, !empty);
    SetShown(noFileDataElements, empty);
    SetShown(buttonElements, bool(onClick));
    // The backing fades to 20 percent opacity only when the slot is empty and the row has no
    // action; an empty row that can be chosen stays fully opaque.
    if (engine::Image* backing = capsuleBacking.get())
        backing->color = (!empty || onClick) ? engine::Color{1, 1, 1, 1}
                                             : engine::Color{1, 1, 1, 0.2f};
    if (empty) return;

    const GameManagerGameState game = data->GameState.value_or(GameManagerGameState{});
    const std::string environment = game.environment.value_or("");
    if (engine::Text* name = playerName.get()) name->text = game.playerName.value_or("");
    if (engine::Text* location = locationName.get())
        location->text = LocationCaption(environment);
    if (engine::Text* time = dateTime.get()) {
        const bool hasTime = data->SaveTime && !data->SaveTime->empty();
        time->gameObject()->SetActive(hasTime);
        if (hasTime) time->text = *data->SaveTime;
    }
    // Environment "Library" asks for "PortableAssets/Thumbs/save_thumb_Library". When nothing
    // loads, the picture already on the row stays.
    auto sprite = engine::Resources::Load<engine::Sprite>(std::string(kThumbFolder) +
                                                          kThumbPrefix + environment);
    if (sprite && playerEnvironmentThumb) playerEnvironmentThumb->sprite = sprite;
}

void SaveFileView::ApplyMobileTextLayout() {
    if (!engine::Application::isMobilePlatform()) return;
    MoveAndCap(playerName.get(), {304.6f, 74}, 38);
    MoveAndCap(locationName.get(), {304.6f, 12}, 26);
    MoveAndCap(dateTime.get(), {304.6f, -40}, 24);
}

void SaveFileView::SetProblem(Problem problem) {
    // Stored before the null check, so problem() answers correctly even on a row without a problem
    // text.
    problem_ = problem;
    engine::Text* text = problemText.get();
    if (!text) return;
    text->gameObject()->SetActive(problem != Problem::None);
    if (problem == Problem::UnreadableFile) text->text = kUnreadableText;
    if (problem == Problem::SlotDidNotLoad) text->text = kDidNotLoadText;
}

}  // namespace game
