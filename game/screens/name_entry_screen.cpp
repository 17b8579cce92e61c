/*
 * Carries a typed name from the input field to the story. Start clears and focuses the field,
 * every edit re-checks whether the submit button may be used, and both the field's submit event
 * and the button lead to OnNameSubmit. There the inputs are locked, the name is classified, the
 * onSubmit action runs, the name is stored, and only then is the waiting choice answered and the
 * story continued, so the text behind the choice can already use the name. Classification works on
 * a lower-case key without spaces, while the stored name keeps its case and inner spaces.
 */
#include "game/screens/name_entry_screen.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/services/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/key_navigation.h"
#include "game/story/dialog_port.h"
#include "game/story/story_manager.h"
#include "game/story/story_text.h"

namespace game {

namespace {

// Word families matched anywhere in the name, and short words matched only as the whole name
// (they hide inside ordinary names).
constexpr const char* kAnywhere[] = {
    "fuck", "fuk", "shit", "bitch", "bastard", "cunt", "dick", "cock", "pussy", "twat", "wank",
    "prick", "slut", "whore", "piss", "arse", "asshole", "bollock", "bugger", "fag", "nigg",
    "retard", "spastic", "rape", "rapist", "nazi", "hitler", "penis", "vagina", "dildo", "boob",
    "tits", "porn", "jizz", "bellend", "douche", "tosser", "minge", "nonce", "pedo", "paedo",
    "kike", "chink", "wetback", "tranny", "dyke", "cum5", "semen", "clit", "scrot", "testicle",
    "orgasm", "bimbo", "skank", "jackass", "dumbass", "shag", "sodomi", "queef", "smegma",
    "felch", "rimjob", "blowjob", "handjob", "cuck", "incest", "pervert", "molest", "genital",
    "phallus", "butthole", "buttplug", "goatse", "kkk", "gaylord", "homophob", "beaner", "gook",
    "raghead", "towelhead",
};
constexpr const char* kWhole[] = {"ass", "cum", "tit"};

// Letters of the lists that also take look-alikes: the list letter, then every character that
// stands for it in a name. A letter not listed stands only for itself.
struct LetterClass {
    char letter;
    std::string_view matches;
};
constexpr LetterClass kLetterClasses[] = {
    {'a', "a@"}, {'o', "o0"}, {'i', "i1"}, {'s', "s$"}, {'t', "t+"}, {'l', "l1"}, {'e', "e3"},
    {'5', "s"},  // a plural marker in the list: "cum5" is "cums"
};

bool LetterMatches(char listLetter, char typed) {
    // The first class for a list letter decides alone, so its matches must include the letter
    // itself if that should count. 'o' takes "o" and "0", but '5' takes only "s", not a typed 5.
    for (const LetterClass& c : kLetterClasses)
        if (c.letter == listLetter) return c.matches.find(typed) != std::string_view::npos;
    return typed == listLetter;
}

// True when `word` (a list entry) matches `text` from `at` on, letter by letter.
bool WordAt(std::string_view text, std::size_t at, std::string_view word) {
    // `at` must not exceed the text's size, or the unsigned subtraction wraps round. With fewer
    // characters left than the word has, there is no match, which keeps text[at + i] in range.
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (!LetterMatches(word[i], text[at + i])) return false;
    return true;
}

// The lists are lower case and letters are compared exactly, so the text must be lowered first, as
// Classify does. Empty text matches nothing.
bool MatchesProfanity(std::string_view text) {
    // The size test comes first so that a short word counts only when it is the entire text: a
    // four-letter name that ends in a three-letter entry passes here.
    for (std::string_view word : kWhole)
        if (text.size() == word.size() && WordAt(text, 0, word)) return true;
    for (std::size_t at = 0; at < text.size(); ++at)
        for (std::string_view word : kAnywhere)
            if (WordAt(text, at, word)) return true;
    return false;
}

std::string LowerAscii(std::string s) {
    // Through unsigned char because std::tolower is undefined for negative values, which bytes
    // above 127 have where char is signed.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsBlankText(const std::string& s) {
    // An empty string is blank too, since all_of is true for an empty range.
    return std::all_of(s.begin(), s.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void NameEntryScreen::DescribeFields(engine::ComponentTypeBuilder<NameEntryScreen>& f) {
    f.Field("inputField", &NameEntryScreen::inputField)
        .Field("submitBtn", &NameEntryScreen::submitBtn)
        .Field("existingCharacters", &NameEntryScreen::existingCharacters);
}

std::vector<std::string> NameEntryScreen::DefaultExistingCharacters() {
    return {"pellam",  "ottoline", "bram",   "cassia", "dorrit", "ferris",
            "gideon",  "hollis",   "ivo",    "juniper", "kestrel", "lorne",
            "marisol", "nettie",   "orrin",  "quill",  "the conductor", "madame vesna"};
}

bool NameEntryScreen::IsInappropriate(const std::string& text) {
    std::string squeezed;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) squeezed.push_back(c);
    return MatchesProfanity(squeezed);
}

// The key is a copy, so the caller's text keeps its case and spaces: "Bram " is compared as "bram"
// and gives ExistingCharacter.
NameEntryScreen::InputResponse NameEntryScreen::Classify(const std::string& typed) const {
    std::string key = LowerAscii(typed);
    std::erase(key, ' ');
    const bool existing =
        std::find(existingCharacters.begin(), existingCharacters.end(), key) !=
        existingCharacters.end();
    // Tested before the cast list, so a name that fails both checks is answered as inappropriate.
    if (IsInappropriate(key)) return InputResponse::Inappropriate;
    if (existing) return InputResponse::ExistingCharacter;
    return InputResponse::ValidName;
}

void NameEntryScreen::Start() {
    // A menu: the keyboard alone drives it.
    engine::KeyNavigationScope::Ensure(*gameObject());
    // The default is set only when no action was given, so one passed to SetOnSubmitAction before
    // Start is kept.
    if (!onSubmit)
        onSubmit = [] { DialogSeam::SetChoiceFlag("awaitingNameEntry", false); };
    engine::InputField* field = inputField.get();
    if (field) {
        // Cleared without raising the change event; the Focus call below ends in OnInputUpdate,
        // which brings the button in line with the empty field.
        field->SetTextWithoutNotify("");
        field->interactable = false;
    }
    if (engine::Button* button = submitBtn.get()) button->interactable = false;
    Focus();
}

void NameEntryScreen::OnEnable() {
    // The listeners hold a Ref and test it at every call instead of capturing a bare `this`.
    engine::Ref<NameEntryScreen> self(this);
    if (engine::InputField* field = inputField.get()) {
        field->onSubmit.AddListener([self](const std::string&) {
            if (NameEntryScreen* me = self.get()) me->OnNameSubmit();
        });
        field->onValueChanged.AddListener([self](const std::string&) {
            if (NameEntryScreen* me = self.get()) me->OnInputUpdate();
        });
    }
    if (engine::Button* button = submitBtn.get())
        button->onClick.AddListener([self] {
            if (NameEntryScreen* me = self.get()) me->OnNameSubmit();
        });
}

void NameEntryScreen::OnDisable() {
    // Undoes OnEnable, so switching the screen off and on does not stack listeners and submit a
    // name twice. It clears the whole list of each event, including listeners that other code
    // added.
    if (engine::InputField* field = inputField.get()) {
        field->onSubmit.RemoveAllListeners();
        field->onValueChanged.RemoveAllListeners();
    }
    if (engine::Button* button = submitBtn.get()) button->onClick.RemoveAllListeners();
}

void NameEntryScreen::Focus() {
    if (engine::InputField* field = inputField.get()) {
        // A submission leaves the field locked, so it is unlocked here before it is selected and
        // activated. The caret goes behind the existing text: with "Ada" in the field it lands at
        // 3.
        field->interactable = true;
        engine::EventSystem::SetSelected(field->gameObject());
        field->ActivateInputField();
        field->SetCaretPosition(int(field->text().size()));
    }
    OnInputUpdate();
}

void NameEntryScreen::OnInputUpdate() {
    engine::InputField* field = inputField.get();
    if (engine::Button* button = submitBtn.get())
        button->interactable = field && !IsBlankText(field->text());
}

void NameEntryScreen::OnNameSubmit() {
    engine::InputField* field = inputField.get();
    // The field's own submit event does not pass through the button, so blank text has to be
    // refused here as well. The story is left untouched.
    if (!field || IsBlankText(field->text())) {
        Focus();
        return;
    }
    // Both controls are locked before anything else runs; Focus is what opens the field again.
    if (engine::Button* button = submitBtn.get()) button->interactable = false;
    field->interactable = false;
    field->DeactivateInputField();
    // A copy, so nothing the action does to the field can change the name being submitted.
    const std::string typed = field->text();
    const InputResponse response = Classify(typed);
    if (onSubmit) {
        // Called through a copy because the action may replace onSubmit, and a std::function must
        // not be destroyed while it runs.
        std::function<void()> action = onSubmit;
        action();
    }
    StoryManager* story = StoryManager::Instance();
    if (!story || !story->story()) {
        engine::Log::Error("NameEntryScreen: no running story to take the name");
        return;
    }
    std::string trimmed = typed;
    // Cuts spaces at both ends only. "  Ada B " has first 2 and last 6, so substr(2, 5) gives "Ada
    // B".
    const size_t first = trimmed.find_first_not_of(' ');
    trimmed = first == std::string::npos
                  ? std::string()
                  : trimmed.substr(first, trimmed.find_last_not_of(' ') - first + 1);
    story->SetVariable(StoryManager::kPlayerNameVariable, ink::Value(trimmed));
    // The enum value is the choice index, so the numbers in InputResponse and the order of the
    // story's choices must change together. If the choice is refused, the story is not continued.
    if (!story->story()->ChooseChoiceIndex(int(response))) {
        engine::Log::Error("NameEntryScreen: the story offers no choice " +
                           std::to_string(int(response)) + " for the name");
        return;
    }
    story->Continue();
}

}  // namespace game
