/*
 * Runs the credits roll and the third-party notices panel. CreditsScreen adds its extra sections
 * once at the start, then scrolls each frame until the roll has passed or the player skips it, and
 * both endings lead to MoveToTitleScreen. The creditsAnimating flag is shared by those two endings
 * so that only the first one starts the sequence. OSSCopyrightScreen opens on an event and fills
 * its text from a JSON asset when that text is still empty. Both classes keep their BackStack
 * registration in escapeHandler_, where 0 means that none is held.
 */
#include "game/screens/credits_screen.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/time.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"
#include "engine/ui/layout_group.h"
#include "game/audio/audio_manager.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/input/back_stack.h"
#include "game/input/mobile_input.h"

namespace game {

// --- credits ---

void CreditsScreen::DescribeFields(engine::ComponentTypeBuilder<CreditsScreen>& f) {
    f.Field("creditsRect", &CreditsScreen::creditsRect)
        .Field("creditsAnimating", &CreditsScreen::creditsAnimating)
        .Field("firstTitle", &CreditsScreen::firstTitle)
        .Field("firstColumnA", &CreditsScreen::firstColumnA)
        .Field("firstColumnB", &CreditsScreen::firstColumnB)
        .Field("secondTitle", &CreditsScreen::secondTitle)
        .Field("secondColumnA", &CreditsScreen::secondColumnA)
        .Field("secondColumnB", &CreditsScreen::secondColumnB);
}

// Done in Start and not in OnEnable, because each call to InjectExtraCredits adds another set of
// sections.
void CreditsScreen::Start() { InjectExtraCredits(); }

void CreditsScreen::OnEnable() {
    // A nonzero id means the handler is already on the stack, so a second one is not pushed.
    if (escapeHandler_ != 0) return;
    engine::Ref<CreditsScreen> self(this);
    escapeHandler_ = BackStack::Push([self] {
        if (CreditsScreen* credits = self.get()) credits->Skip();
    });
}

void CreditsScreen::OnDisable() {
    BackStack::Remove(escapeHandler_);
    // Back to 0, or the next OnEnable would take the old id for a live handler and push nothing.
    escapeHandler_ = 0;
}

void CreditsScreen::Skip() {
    if (!creditsAnimating) return;  // already on its way to the title
    // Cleared before the sequence starts, so Update's end test cannot start a second one during
    // the wait.
    creditsAnimating = false;
    StartSequence(MoveToTitleScreen());
}

// Matches a case-sensitive part of the text, so a heading wrapped in style tags is still found.
// The first match wins; none gives null.
engine::Text* CreditsScreen::FindText(engine::GameObject* root, const std::string& contains) {
    if (!root) return nullptr;
    for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true))
        if (text->text.find(contains) != std::string::npos) return text;
    return nullptr;
}

// The section is taken to be the direct parent of the matching text, so a heading nested one level
// deeper would yield the wrong object.
engine::GameObject* CreditsScreen::FindSection(engine::GameObject* root,
                                               const std::string& contains) {
    engine::Text* text = FindText(root, contains);
    return text ? text->gameObject()->parent() : nullptr;
}

// A null section, a missing "TwoColumns" child or an index out of range all give null, so callers
// can chain lookups and test only the result.
engine::Text* CreditsScreen::FindColumnText(engine::GameObject* section, int index) {
    engine::GameObject* columns = section ? section->Find("TwoColumns") : nullptr;
    if (!columns) return nullptr;
    const auto children = columns->children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[index]->GetComponentInChildren<engine::Text>(true);
}

engine::GameObject* CreditsScreen::CloneSection(engine::GameObject* source,
                                                engine::GameObject* parent,
                                                const std::string& name, const std::string& title,
                                                const std::string& columnA,
                                                const std::string& columnB) {
    engine::GameObject* copy = engine::Instantiate(*source, parent);
    copy->SetName(name);
    // The fresh copy still carries the source's wording, which is how its heading is recognised;
    // the lookup has to come before the text is replaced.
    if (engine::Text* heading = FindText(copy, "PLAYTESTERS"))
        heading->text = "<style=CreditsPositionName>" + title + "</style>";
    if (engine::Text* first = FindColumnText(copy, 0)) first->text = columnA;
    // With no second column, the first is centred at the top and the second is switched off, so
    // the copied names in it do not show.
    if (columnB.empty()) {
        engine::GameObject* columns = copy->Find("TwoColumns");
        const auto children = columns ? columns->children() : std::vector<engine::GameObject*>{};
        if (children.size() > 1) {
            if (auto* layout = children[0]->GetComponent<engine::VerticalLayoutGroup>())
                layout->childAlignment = engine::TextAnchor::UpperCenter;
            children[1]->SetActive(false);
        }
    } else if (engine::Text* second = FindColumnText(copy, 1)) {
        second->text = columnB;
    }
    return copy;
}

engine::GameObject* CreditsScreen::CreateSpacer(engine::GameObject* parent, float height) {
    engine::GameObject* spacer = engine::GameObject::Create("PortSpacer", parent);
    spacer->AddRectTransform();
    auto* element = spacer->AddComponent<engine::LayoutElement>();
    // Equal minimum and preferred heights with no flexible share ask the layout for a fixed gap
    // that does not grow into spare space.
    element->minHeight = height;
    element->preferredHeight = height;
    element->flexibleHeight = 0;
    return spacer;
}

void CreditsScreen::InjectExtraCredits() {
    // The fallback is stored, so later frames in Update scroll the same object the sections were
    // added to.
    if (!creditsRect) creditsRect = gameObject();
    engine::GameObject* rect = creditsRect.get();
    if (!rect->rectTransform()) return;
    // The titles decide: column text without a title adds nothing.
    if (firstTitle.empty() && secondTitle.empty()) return;
    engine::GameObject* model = FindSection(rect, "PLAYTESTERS");
    if (!model) {
        engine::Log::Warning("[Credits] Could not find the PLAYTESTERS section.");
        return;
    }
    // Counts up from 0 to put the new objects ahead of the existing ones in order. With both
    // titles set, the sections land at 0 and 2 and their spacers at 1 and 3; with only the second
    // title, they land at 0 and 1.
    int at = 0;
    auto place = [&](engine::GameObject* child) { child->SetSiblingIndex(at++); };
    if (!firstTitle.empty()) {
        place(CloneSection(model, rect, "PortedBy", firstTitle, firstColumnA, firstColumnB));
        place(CreateSpacer(rect, 75));
    }
    if (!secondTitle.empty()) {
        place(CloneSection(model, rect, "PortTestedBy", secondTitle, secondColumnA, secondColumnB));
        place(CreateSpacer(rect, 150));
    }
}

void CreditsScreen::Update() {
    engine::GameObject* rect = creditsRect ? creditsRect.get() : gameObject();
    engine::RectTransform* rt = rect ? rect->rectTransform() : nullptr;
    if (!rt) return;
    const bool fast = MobileInput::GetMouseButton(0) || MobileInput::GetKey(KeyCode::Space);
    // Scaling by deltaTime makes the speeds units per second, whatever the frame rate. The
    // movement does not depend on creditsAnimating, so the roll keeps going while
    // MoveToTitleScreen waits.
    rt->anchoredPosition.y += (fast ? kFastSpeed : kSpeed) * engine::Time::deltaTime();
    // The roll ends once its offset exceeds its own height: a rect 3000 high ends just past 3000.
    // The height is read each frame, so growth from added sections is counted.
    if (creditsAnimating && rt->anchoredPosition.y > rt->rect.height) {
        creditsAnimating = false;
        StartSequence(MoveToTitleScreen());
    }
}

// The music is told to stop before the wait so that it can fade during it. GameFlow is looked up
// only afterwards, so the manager current at that moment is used.
engine::Sequence CreditsScreen::MoveToTitleScreen() {
    if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic(kMusicFade);
    co_await engine::WaitForSeconds(kWaitBeforeTitle);
    if (GameFlow* game = GameFlow::Current()) game->MoveToScreen("TitleScreen");
}

// --- notices ---

void OSSCopyrightScreen::DescribeFields(engine::ComponentTypeBuilder<OSSCopyrightScreen>& f) {
    f.Field("noticesText", &OSSCopyrightScreen::noticesText)
        .Field("closeButton", &OSSCopyrightScreen::closeButton)
        .Field("noticesPath", &OSSCopyrightScreen::noticesPath);
}

// Gives the player readable text in each handled case: a missing asset, broken JSON and entries of
// the wrong shape each become a short message. The last two are also logged with their cause.
std::string OSSCopyrightScreen::NoticesText(const std::string& path) {
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) return "The third-party notices (" + path + ") are missing from this build.";
    std::string error;
    auto doc = engine::JsonDocument::TryParse(asset->bytes(), path, error);
    if (!doc) {
        engine::Log::Error("OSSCopyrightScreen: " + error);
        return "The third-party notices could not be read.";
    }
    try {
        const engine::JsonValue root = doc->root();
        std::string out = root.GetString("about", "") + "\n\n";
        for (const engine::JsonValue& c : root["components"].Items()) {
            // Name and license are read without a fallback, while an absent use or url is simply
            // left out. Name "Foo", license "MIT" and use "audio" give a bold Foo followed by a
            // dash and "MIT (audio)".
            out += "<b>" + std::string(c["name"].AsString()) + "</b> — " +
                   std::string(c["license"].AsString());
            const std::string use = c.GetString("use", "");
            if (!use.empty()) out += " (" + use + ")";
            const std::string url = c.GetString("url", "");
            if (!url.empty()) out += "\n" + url;
            out += "\n";
        }
        return out;
    } catch (const engine::JsonError& e) {
        // An error partway through drops the entries gathered so far, so a partial list is never
        // shown as if it were complete.
        engine::Log::Error(std::string("OSSCopyrightScreen: ") + e.what());
        return "The third-party notices could not be read.";
    }
}

void OSSCopyrightScreen::Awake() {
    // Listening lasts from Awake to OnDestroy, not from enable to disable, because Close
    // deactivates this object and the event must still reach it to open it again.
    EventManager::StartListening(events::OpenOSS,
                                 EventListener::Of<&OSSCopyrightScreen::OnOpenEvent>(this));
    engine::Ref<OSSCopyrightScreen> self(this);
    if (engine::Button* button = closeButton.get())
        button->onClick.AddListener([self] {
            if (OSSCopyrightScreen* s = self.get()) s->Close();
        });
}

// The object has to start active for its setup to run, then hides itself here; this also raises
// the event with isScreenActive false.
void OSSCopyrightScreen::Start() { Close(); }

void OSSCopyrightScreen::OnDestroy() {
    // The listener is built again from the same method and object, which must match the pair used
    // in Awake.
    EventManager::StopListening(events::OpenOSS,
                                EventListener::Of<&OSSCopyrightScreen::OnOpenEvent>(this));
    BackStack::Remove(escapeHandler_);
}

void OSSCopyrightScreen::Open() {
    EventManager::TriggerEvent(events::PauseMenuChildUpdated,
                               EventMessage{{keys::isScreenActive, true}});
    // Built on the first opening and kept afterwards. A failure message counts as text too, so it
    // stays on later openings.
    if (engine::Text* text = noticesText.get(); text && text->text.empty())
        text->text = NoticesText(noticesPath);
    gameObject()->SetActive(true);
    // Opening a screen that is already open keeps its one handler.
    if (escapeHandler_ == 0) {
        engine::Ref<OSSCopyrightScreen> self(this);
        escapeHandler_ = BackStack::Push([self] {
            if (OSSCopyrightScreen* s = self.get()) s->Close();
        });
    }
}

// Serves the button, the back handler and Start alike. The event is raised even if the screen was
// already closed, so listeners may receive false more than once in a row.
void OSSCopyrightScreen::Close() {
    gameObject()->SetActive(false);
    BackStack::Remove(escapeHandler_);
    escapeHandler_ = 0;
    EventManager::TriggerEvent(events::PauseMenuChildUpdated,
                               EventMessage{{keys::isScreenActive, false}});
}

void OSSCopyrightScreen::OnOpenEvent(EventMessage*) { Open(); }

}  // namespace game
