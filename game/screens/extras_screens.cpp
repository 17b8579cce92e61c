/*
 * Runs the extras menu, its gallery and music room pages, and the runner's screen. The menu hides
 * itself and opens a page; the page's Close asks the ExtrasScreen on its parent to show the menu
 * again. Both pages read a catalog once in Bind, ask ExtrasProgress which entries are unlocked,
 * and keep selected_ and page_ in step so that clicks and keys act on the same entry. Back
 * handlers are held by id, with 0 meaning none, and are removed on closing. The music room also
 * borrows the game's music source and gives it back when it closes.
 */
#include "game/screens/extras_screens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"
#include "game/assets/portable_assets.h"
#include "game/assets/portable_assets_registry.h"
#include "game/audio/audio_manager.h"
#include "game/core/game_flow.h"
#include "game/input/back_stack.h"
#include "game/screens/extras_progress.h"

namespace game {
namespace {

constexpr engine::Color kChosen{1, 0.82f, 0.5f, 1};
constexpr const char* kLockedTitle = "? ? ?";

bool KeyDown(engine::Key key) { return engine::Input::GetKeyDown(key); }
bool ConfirmDown() { return KeyDown(engine::Key::Return) || KeyDown(engine::Key::Space); }

// A null component, a missing "Label" child and a child without Text all give null, so callers
// need a single test.
engine::Text* LabelOf(engine::Component* c) {
    if (!c) return nullptr;
    engine::GameObject* label = c->gameObject()->Find("Label");
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->text = value;
}

// The listener holds a Ref and looks the screen up on each click, so a click that comes after the
// screen is gone does nothing. An unassigned button is skipped, which lets a layout leave buttons
// out.
template <class Self>
void OnClick(const engine::Ref<engine::Button>& button, Self* self, std::function<void(Self&)> f) {
    engine::Button* b = button.get();
    if (!b) return;
    engine::Ref<Self> ref(self);
    b->onClick.AddListener([ref, f] {
        if (Self* s = ref.get()) f(*s);
    });
}

// The path carries no extension; ".json" is added only for the messages. On nullopt the reason is
// in error.
std::optional<engine::JsonDocument> ReadData(const std::string& path, std::string& error) {
    auto text = engine::Resources::Load<engine::TextAsset>(path);
    if (!text) {
        error = "no data file " + path + ".json";
        return std::nullopt;
    }
    try {
        return engine::JsonDocument::Parse(text->text(), path + ".json");
    } catch (const engine::JsonError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// The first Image sprite under an object named "Background" of a template's JSON.
std::optional<std::string> BackdropAsset(const engine::JsonValue& node, bool inBackground) {
    // The flag passes down, so an Image nested at any depth under "Background" counts. A node's
    // own components are tried before its children, and the first match in document order wins. A
    // JsonError raised on the way goes to the caller.
    const bool here = inBackground || node.GetString("name", "") == "Background";
    if (here)
        if (auto comps = node.Find("components"))
            for (const engine::JsonValue& c : comps->Items())
                if (c.GetString("type", "") == "Image")
                    if (auto sprite = c.Find("sprite"))
                        if (sprite->IsObject() && sprite->Has("asset"))
                            return std::string((*sprite)["asset"].AsString());
    if (auto children = node.Find("children"))
        for (const engine::JsonValue& child : children->Items())
            if (auto found = BackdropAsset(child, here)) return found;
    return std::nullopt;
}

}  // namespace

// ---- data files ----

namespace extras {

// All or nothing: one bad entry empties the list, so the page never works with half a catalog. A
// valid catalog without entries also gives an empty list but leaves error untouched, which is how
// a caller tells the two apart.
std::vector<GalleryEntry> ReadGallery(const std::string& path, std::string& error) {
    std::vector<GalleryEntry> out;
    auto doc = ReadData(path, error);
    if (!doc) return out;
    try {
        for (const engine::JsonValue& e : doc->root()["entries"].Items())
            out.push_back({std::string(e["key"].AsString()), std::string(e["caption"].AsString())});
    } catch (const engine::JsonError& e) {
        error = e.what();
        out.clear();
    }
    return out;
}

// Same rules as ReadGallery, with the list under "pieces" and a title in place of the caption.
std::vector<MusicEntry> ReadMusicRoom(const std::string& path, std::string& error) {
    std::vector<MusicEntry> out;
    auto doc = ReadData(path, error);
    if (!doc) return out;
    try {
        for (const engine::JsonValue& e : doc->root()["pieces"].Items())
            out.push_back({std::string(e["key"].AsString()), std::string(e["title"].AsString())});
    } catch (const engine::JsonError& e) {
        error = e.what();
        out.clear();
    }
    return out;
}

// Read from its file, past the resource cache: the gallery holds one page of pictures at a
// time, not every picture it has ever shown.
std::shared_ptr<engine::Sprite> UncachedSprite(const std::string& path) {
    auto file = engine::Resources::Find(path, engine::ResourceType::Of<engine::Sprite>());
    if (!file) return nullptr;
    std::string error;
    auto sprite = engine::Sprite::LoadFile(file->file.string(), error);
    if (!sprite) engine::Log::Warning("Gallery: " + error);
    return sprite;
}

// Keys under "environments/" lead to a JSON template instead of a picture, so the template is
// parsed and the sprite of its backdrop is loaded. Null means that no picture was found, and the
// gallery then shows its fallback.
std::shared_ptr<engine::Sprite> PictureFor(const std::string& key) {
    auto path = PortableAssetsRegistry::Find(key);
    if (!path) return nullptr;
    if (!key.starts_with("environments/")) return UncachedSprite(*path);
    auto file = engine::Resources::Find(*path, engine::ResourceType::Of<engine::TextAsset>());
    if (!file) return nullptr;
    std::string error;
    auto doc = engine::JsonDocument::TryParseFile(file->file, error);
    if (!doc) return nullptr;
    try {
        // The asset is used as a resource path directly, without the registry. A template of an
        // unexpected shape counts as having no picture.
        if (auto asset = BackdropAsset(doc->root(), false)) return UncachedSprite(*asset);
    } catch (const engine::JsonError&) {
    }
    return nullptr;
}

// Rounds down to whole seconds: 125.9 becomes 125, then 125 / 60 = 2 and 125 % 60 = 5, giving
// "2:05". Negative times show as "0:00".
std::string FormatTime(double seconds) {
    const int s = std::max(0, int(std::floor(seconds)));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", s / 60, s % 60);
    return buffer;
}

}  // namespace extras

// Every other button is reset to white, so the previous cursor position need not be known. An
// unassigned button still uses up its index, and a selected value outside the list highlights
// nothing.
void ButtonCursor::Mark(const std::vector<engine::Ref<engine::Button>>& buttons, int selected) {
    for (int i = 0; i < int(buttons.size()); ++i)
        if (engine::Button* b = buttons[i].get())
            if (auto* image = b->GetComponent<engine::Image>())
                image->color = i == selected ? kChosen : engine::Color::White();
}

// ---- menu ----

void ExtrasScreen::DescribeFields(engine::ComponentTypeBuilder<ExtrasScreen>& f) {
    // The names are plain strings, so renaming a member leaves its registered name as it was.
    f.Field("menu", &ExtrasScreen::menu)
        .Field("galleryButton", &ExtrasScreen::galleryButton)
        .Field("musicRoomButton", &ExtrasScreen::musicRoomButton)
        .Field("runnerButton", &ExtrasScreen::runnerButton)
        .Field("backButton", &ExtrasScreen::backButton)
        .Field("gallery", &ExtrasScreen::gallery)
        .Field("musicRoom", &ExtrasScreen::musicRoom);
}

// This order is the cursor's order, because selected_ is an index into this list.
std::vector<engine::Ref<engine::Button>> ExtrasScreen::Buttons() const {
    return {galleryButton, musicRoomButton, runnerButton, backButton};
}

// Click listeners are added here and not in ShowMenu, which runs again after a page closes and
// would make one click fire several times.
void ExtrasScreen::Awake() {
    OnClick<ExtrasScreen>(galleryButton, this, [](ExtrasScreen& s) { s.OpenGallery(); });
    OnClick<ExtrasScreen>(musicRoomButton, this, [](ExtrasScreen& s) { s.OpenMusicRoom(); });
    OnClick<ExtrasScreen>(runnerButton, this, [](ExtrasScreen& s) { s.OpenRunner(); });
    OnClick<ExtrasScreen>(backButton, this, [](ExtrasScreen& s) { s.BackToTitle(); });
    ShowMenu();
}

void ExtrasScreen::OnDestroy() {
    BackStack::Remove(backHandler_);
    backHandler_ = 0;
}

// The menu's back handler stays registered while a page is open, so the test for 0 keeps a second
// one from being pushed on return.
void ExtrasScreen::ShowMenu() {
    if (engine::GameObject* m = menu.get()) m->SetActive(true);
    ButtonCursor::Mark(Buttons(), selected_);
    if (backHandler_ == 0) {
        engine::Ref<ExtrasScreen> self(this);
        backHandler_ = BackStack::Push([self] {
            if (ExtrasScreen* s = self.get()) s->BackToTitle();
        });
    }
}

// The page is checked before the menu is hidden; the other way round, an unassigned page would
// leave nothing to use on the screen.
void ExtrasScreen::OpenGallery() {
    GalleryScreen* page = gallery.get();
    if (!page) return;
    if (engine::GameObject* m = menu.get()) m->SetActive(false);
    page->Open();
}

void ExtrasScreen::OpenMusicRoom() {
    MusicRoomScreen* page = musicRoom.get();
    if (!page) return;
    if (engine::GameObject* m = menu.get()) m->SetActive(false);
    page->Open();
}

void ExtrasScreen::OpenRunner() {
    if (GameFlow* flow = GameFlow::Current()) flow->MoveToScreen("RunnerGame");
}

void ExtrasScreen::BackToTitle() {
    BackStack::Remove(backHandler_);
    backHandler_ = 0;
    if (GameFlow* flow = GameFlow::Current()) flow->MoveToScreen("TitleScreen");
}

// Keys count only while the menu is active, so arrows pressed on an open page do not move this
// cursor.
void ExtrasScreen::Update() {
    engine::GameObject* m = menu.get();
    if (!m || !m->activeSelf()) return;
    const auto buttons = Buttons();
    const int count = int(buttons.size());
    // The cursor wraps. With four buttons, Down from 3 gives 4 % 4 = 0 and Up from 0 gives (0 + 4
    // - 1) % 4 = 3; adding count first keeps the operand from going negative.
    if (KeyDown(engine::Key::Down)) selected_ = (selected_ + 1) % count;
    else if (KeyDown(engine::Key::Up)) selected_ = (selected_ + count - 1) % count;
    else if (ConfirmDown()) {
        // Confirming presses the button itself, so keys and clicks run the same listener.
        if (engine::Button* b = buttons[selected_].get()) b->Press();
        return;
    } else {
        return;
    }
    ButtonCursor::Mark(buttons, selected_);
}

// ---- gallery ----

void GalleryScreen::DescribeFields(engine::ComponentTypeBuilder<GalleryScreen>& f) {
    f.Field("catalogPath", &GalleryScreen::catalogPath)
        .Field("cells", &GalleryScreen::cells)
        .Field("pageLabel", &GalleryScreen::pageLabel)
        .Field("countLabel", &GalleryScreen::countLabel)
        .Field("previousPage", &GalleryScreen::previousPage)
        .Field("nextPage", &GalleryScreen::nextPage)
        .Field("backButton", &GalleryScreen::backButton)
        .Field("viewer", &GalleryScreen::viewer)
        .Field("viewerPicture", &GalleryScreen::viewerPicture)
        .Field("viewerCaption", &GalleryScreen::viewerCaption)
        .Field("viewerPrevious", &GalleryScreen::viewerPrevious)
        .Field("viewerNext", &GalleryScreen::viewerNext)
        .Field("viewerClose", &GalleryScreen::viewerClose)
        .Field("fallbackPicture", &GalleryScreen::fallbackPicture);
}

void GalleryScreen::Awake() { Bind(); }

// Called from both Awake and Open, so the page is ready whichever comes first. bound_ keeps the
// catalog from being read twice and the listeners from being added twice.
void GalleryScreen::Bind() {
    if (bound_) return;
    bound_ = true;
    std::string error;
    entries_ = extras::ReadGallery(catalogPath, error);
    if (!error.empty()) engine::Log::Error("Gallery: " + error);
    for (int i = 0; i < int(cells.size()); ++i)
        OnClick<GalleryScreen>(cells[i], this, [i](GalleryScreen& s) {
            // Only the cell's number is captured; the page is read at the time of the click. Cell
            // 2 on the second page (page 1) gives kPerPage + 2. Selecting comes first, so the
            // cursor moves even when the entry is locked and the viewer refuses it.
            const int index = s.page() * kPerPage + i;
            s.Select(index);
            s.OpenViewer(index);
        });
    OnClick<GalleryScreen>(previousPage, this, [](GalleryScreen& s) { s.ShowPage(s.page() - 1); });
    OnClick<GalleryScreen>(nextPage, this, [](GalleryScreen& s) { s.ShowPage(s.page() + 1); });
    OnClick<GalleryScreen>(backButton, this, [](GalleryScreen& s) { s.Close(); });
    OnClick<GalleryScreen>(viewerPrevious, this, [](GalleryScreen& s) { s.StepViewer(-1); });
    OnClick<GalleryScreen>(viewerNext, this, [](GalleryScreen& s) { s.StepViewer(1); });
    OnClick<GalleryScreen>(viewerClose, this, [](GalleryScreen& s) { s.CloseViewer(); });
}

void GalleryScreen::OnDestroy() {
    BackStack::Remove(viewerBackHandler_);
    BackStack::Remove(backHandler_);
}

// Division rounded up: kPerPage + 1 entries give 2 * kPerPage / kPerPage = 2 pages. An empty
// catalog still has one page, which keeps the upper clamp in ShowPage at 0 or more.
int GalleryScreen::pageCount() const {
    return std::max(1, (int(entries_.size()) + kPerPage - 1) / kPerPage);
}

// The range tests come first and guard the array access, so callers may pass an index past the end
// or -1 and get false.
bool GalleryScreen::IsUnlocked(int index) const {
    return index >= 0 && index < int(entries_.size()) && ExtrasProgress::IsSeen(entries_[index].key);
}

// The result is remembered even when it is null, so a missing picture is not looked up again until
// its entry is erased. The index is not checked here and must be valid.
const std::shared_ptr<engine::Sprite>& GalleryScreen::Picture(int index) {
    auto it = pictures_.find(index);
    if (it == pictures_.end()) it = pictures_.emplace(index, extras::PictureFor(entries_[index].key)).first;
    return it->second;
}

void GalleryScreen::Open() {
    Bind();
    openedFrame_ = engine::Time::frameCount();
    gameObject()->SetActive(true);
    if (engine::GameObject* v = viewer.get()) v->SetActive(false);
    viewing_ = -1;
    int seen = 0;
    for (int i = 0; i < int(entries_.size()); ++i) seen += IsUnlocked(i) ? 1 : 0;
    SetText(countLabel, std::to_string(seen) + " of " + std::to_string(entries_.size()) + " seen");
    // Select redraws the page only when the page number changes, so ShowPage follows to refresh
    // cells whose pictures were unlocked since the last visit. With an empty catalog the index
    // clamps to 0 and Select does nothing.
    Select(std::clamp(selected_, 0, std::max(0, int(entries_.size()) - 1)));
    ShowPage(selected_ / kPerPage);
    if (backHandler_ == 0) {
        engine::Ref<GalleryScreen> self(this);
        backHandler_ = BackStack::Push([self] {
            if (GalleryScreen* s = self.get()) s->Close();
        });
    }
}

void GalleryScreen::Close() {
    // The viewer goes first, so that its own back handler is removed along with the page's.
    CloseViewer();
    BackStack::Remove(backHandler_);
    backHandler_ = 0;
    gameObject()->SetActive(false);
    if (engine::GameObject* parent = gameObject()->parent())
        if (auto* extras = parent->GetComponent<ExtrasScreen>()) extras->ShowMenu();
}

void GalleryScreen::ShowPage(int page) {
    // Callers may ask for one page past either end; the clamp turns that into a redraw of the same
    // page.
    page_ = std::clamp(page, 0, pageCount() - 1);
    // Only this page's pictures (and the one open large) stay loaded.
    std::erase_if(pictures_, [&](const auto& item) {
        return item.first / kPerPage != page_ && item.first != viewing_;
    });
    for (int c = 0; c < int(cells.size()); ++c) FillCell(c);
    SetText(pageLabel, "Page " + std::to_string(page_ + 1) + " of " + std::to_string(pageCount()));
    if (engine::Button* b = previousPage.get()) b->interactable = page_ > 0;
    if (engine::Button* b = nextPage.get()) b->interactable = page_ < pageCount() - 1;
    // Paging moves the cursor to the new page's first entry. When Select is the caller, selected_
    // already lies on this page, so its choice is kept.
    if (selected_ / kPerPage != page_) selected_ = std::min(page_ * kPerPage, int(entries_.size()) - 1);
    ButtonCursor::Mark(cells, selected_ - page_ * kPerPage);
}

void GalleryScreen::FillCell(int cell) {
    engine::Button* button = cells[cell].get();
    if (!button) return;
    const int index = page_ * kPerPage + cell;
    const bool exists = index < int(entries_.size());
    // The last page may be part full. The state is set both ways because the same cells serve
    // every page, and one hidden earlier has to come back.
    button->gameObject()->SetActive(exists);
    if (!exists) return;
    const bool unlocked = IsUnlocked(index);
    engine::GameObject* pictureObject = button->gameObject()->Find("Picture");
    if (auto* picture = pictureObject ? pictureObject->GetComponent<engine::Image>() : nullptr) {
        // Locked pictures are loaded too and drawn in the kSilhouette tint. The colour is set in
        // both cases, since the cell may have shown an entry of the other kind before.
        const auto& sprite = Picture(index);
        picture->sprite = sprite ? sprite : fallbackPicture;
        picture->preserveAspect = true;
        picture->color = unlocked ? engine::Color::White() : kSilhouette;
    }
    if (engine::Text* label = LabelOf(button))
        label->text = unlocked ? (Picture(index) ? "" : "picture missing") : "?";
}

// Out-of-range indices are clamped, and the page follows the entry. Marking again is needed when
// the page stays the same, as ShowPage is then not called.
void GalleryScreen::Select(int index) {
    if (entries_.empty()) return;
    selected_ = std::clamp(index, 0, int(entries_.size()) - 1);
    if (selected_ / kPerPage != page_) ShowPage(selected_ / kPerPage);
    ButtonCursor::Mark(cells, selected_ - page_ * kPerPage);
}

// A locked or out-of-range index returns false and changes nothing. The viewer has a back handler
// of its own, so that it can be closed without leaving the page.
bool GalleryScreen::OpenViewer(int index) {
    if (!IsUnlocked(index)) return false;
    ShowInViewer(index);
    if (viewerBackHandler_ == 0) {
        engine::Ref<GalleryScreen> self(this);
        viewerBackHandler_ = BackStack::Push([self] {
            if (GalleryScreen* s = self.get()) s->CloseViewer();
        });
    }
    return true;
}

void GalleryScreen::ShowInViewer(int index) {
    // A picture from another page was kept only while it was on view, so it is dropped once
    // replaced. This has to read the old viewing_ before the next line overwrites it.
    if (viewing_ >= 0 && viewing_ / kPerPage != page_) pictures_.erase(viewing_);
    viewing_ = index;
    if (engine::GameObject* v = viewer.get()) v->SetActive(true);
    if (engine::Image* picture = viewerPicture.get()) {
        const auto& sprite = Picture(index);
        picture->sprite = sprite ? sprite : fallbackPicture;
        picture->preserveAspect = true;
    }
    std::string caption = entries_[index].caption;
    if (!Picture(index)) caption += "\n<size=70%>(the picture is missing)</size>";
    SetText(viewerCaption, caption);
}

void GalleryScreen::CloseViewer() {
    BackStack::Remove(viewerBackHandler_);
    viewerBackHandler_ = 0;
    if (engine::GameObject* v = viewer.get()) v->SetActive(false);
    // The grid cursor moves to the picture last viewed, turning the page if needed. viewing_ must
    // still hold it here; reset first, it would be lost.
    if (viewing_ >= 0) Select(viewing_);
    viewing_ = -1;
}

void GalleryScreen::StepViewer(int direction) {
    if (viewing_ < 0) return;
    const int n = int(entries_.size());
    for (int step = 1; step < n; ++step) {
        // Steps in one direction until an unlocked entry turns up, wrapping at both ends. With n =
        // 5, viewing 0 and direction -1, the first step gives (-1 % 5 + 5) % 5 = 4. The loop stops
        // short of n, so if nothing else is unlocked the view stays.
        const int index = ((viewing_ + direction * step) % n + n) % n;
        if (IsUnlocked(index)) {
            ShowInViewer(index);
            return;
        }
    }
}

void GalleryScreen::Update() {
    // The key that opened the page is not also taken by it.
    if (engine::Time::frameCount() == openedFrame_) return;
    // While the viewer is open only Left and Right are read, so the grid cursor behind it stays
    // put.
    if (viewing_ >= 0) {
        if (KeyDown(engine::Key::Right)) StepViewer(1);
        else if (KeyDown(engine::Key::Left)) StepViewer(-1);
        return;
    }
    int target = selected_;
    if (KeyDown(engine::Key::Right)) target += 1;
    else if (KeyDown(engine::Key::Left)) target -= 1;
    else if (KeyDown(engine::Key::Down)) target += kColumns;
    else if (KeyDown(engine::Key::Up)) target -= kColumns;
    else if (ConfirmDown()) {
        OpenViewer(selected_);
        return;
    } else {
        return;
    }
    // A move past either end is ignored, not clamped, so Down with no entry below leaves the
    // cursor alone. Right from a page's last cell turns the page, because Select works on entry
    // numbers.
    if (target >= 0 && target < int(entries_.size())) Select(target);
}

// ---- music room ----

void MusicRoomScreen::DescribeFields(engine::ComponentTypeBuilder<MusicRoomScreen>& f) {
    f.Field("catalogPath", &MusicRoomScreen::catalogPath)
        .Field("rows", &MusicRoomScreen::rows)
        .Field("pageLabel", &MusicRoomScreen::pageLabel)
        .Field("countLabel", &MusicRoomScreen::countLabel)
        .Field("previousPage", &MusicRoomScreen::previousPage)
        .Field("nextPage", &MusicRoomScreen::nextPage)
        .Field("backButton", &MusicRoomScreen::backButton)
        .Field("nowPlaying", &MusicRoomScreen::nowPlaying)
        .Field("timeLabel", &MusicRoomScreen::timeLabel)
        .Field("progressFill", &MusicRoomScreen::progressFill)
        .Field("loopButton", &MusicRoomScreen::loopButton)
        .Field("stopButton", &MusicRoomScreen::stopButton);
}

void MusicRoomScreen::Awake() { Bind(); }

void MusicRoomScreen::Bind() {
    if (bound_) return;
    bound_ = true;
    std::string error;
    entries_ = extras::ReadMusicRoom(catalogPath, error);
    if (!error.empty()) engine::Log::Error("Music room: " + error);
    for (int i = 0; i < int(rows.size()); ++i)
        OnClick<MusicRoomScreen>(rows[i], this, [i](MusicRoomScreen& s) {
            const int index = s.page() * kPerPage + i;
            s.Select(index);
            s.Play(index);
        });
    OnClick<MusicRoomScreen>(previousPage, this,
                             [](MusicRoomScreen& s) { s.ShowPage(s.page() - 1); });
    OnClick<MusicRoomScreen>(nextPage, this, [](MusicRoomScreen& s) { s.ShowPage(s.page() + 1); });
    OnClick<MusicRoomScreen>(backButton, this, [](MusicRoomScreen& s) { s.Close(); });
    OnClick<MusicRoomScreen>(loopButton, this, [](MusicRoomScreen& s) { s.SetLoop(!s.loop()); });
    OnClick<MusicRoomScreen>(stopButton, this, [](MusicRoomScreen& s) { s.Stop(); });
}

void MusicRoomScreen::OnDestroy() { BackStack::Remove(backHandler_); }

int MusicRoomScreen::pageCount() const {
    return std::max(1, (int(entries_.size()) + kPerPage - 1) / kPerPage);
}

bool MusicRoomScreen::IsUnlocked(int index) const {
    return index >= 0 && index < int(entries_.size()) &&
           ExtrasProgress::IsHeard(entries_[index].key);
}

// Stays within 0 to 1, as it is used as an anchor. A clip without a positive length gives 0
// instead of a division by zero.
double MusicRoomScreen::progress() const {
    if (playing_ < 0 || !clip_ || clip_->length() <= 0) return 0;
    return std::clamp(elapsed_ / clip_->length(), 0.0, 1.0);
}

void MusicRoomScreen::Open() {
    Bind();
    openedFrame_ = engine::Time::frameCount();
    gameObject()->SetActive(true);
    int heard = 0;
    for (int i = 0; i < int(entries_.size()); ++i) heard += IsUnlocked(i) ? 1 : 0;
    SetText(countLabel, std::to_string(heard) + " of " + std::to_string(entries_.size()) + " heard");
    Select(std::clamp(selected_, 0, std::max(0, int(entries_.size()) - 1)));
    ShowPage(selected_ / kPerPage);
    // Passing loop_ back in changes no state; it only brings the button's label up to date.
    SetLoop(loop_);
    ShowProgress();
    if (backHandler_ == 0) {
        engine::Ref<MusicRoomScreen> self(this);
        backHandler_ = BackStack::Push([self] {
            if (MusicRoomScreen* s = self.get()) s->Close();
        });
    }
}

// Closing gives the earlier music back, which Stop alone does not do.
void MusicRoomScreen::Close() {
    BackStack::Remove(backHandler_);
    backHandler_ = 0;
    RestoreMusic();
    gameObject()->SetActive(false);
    if (engine::GameObject* parent = gameObject()->parent())
        if (auto* extras = parent->GetComponent<ExtrasScreen>()) extras->ShowMenu();
}

void MusicRoomScreen::ShowPage(int page) {
    page_ = std::clamp(page, 0, pageCount() - 1);
    for (int r = 0; r < int(rows.size()); ++r) FillRow(r);
    SetText(pageLabel, "Page " + std::to_string(page_ + 1) + " of " + std::to_string(pageCount()));
    if (engine::Button* b = previousPage.get()) b->interactable = page_ > 0;
    if (engine::Button* b = nextPage.get()) b->interactable = page_ < pageCount() - 1;
    if (selected_ / kPerPage != page_) selected_ = std::min(page_ * kPerPage, int(entries_.size()) - 1);
    ButtonCursor::Mark(rows, selected_ - page_ * kPerPage);
}

void MusicRoomScreen::FillRow(int row) {
    engine::Button* button = rows[row].get();
    if (!button) return;
    const int index = page_ * kPerPage + row;
    const bool exists = index < int(entries_.size());
    button->gameObject()->SetActive(exists);
    if (!exists) return;
    if (engine::Text* label = LabelOf(button)) {
        // A locked piece keeps its row but hides its title. playing_ is -1 while nothing plays,
        // which no row's index equals, so the note then appears nowhere.
        const bool unlocked = IsUnlocked(index);
        label->text = unlocked ? entries_[index].title : kLockedTitle;
        if (index == playing_) label->text = "\u266A " + label->text;
    }
}

void MusicRoomScreen::Select(int index) {
    if (entries_.empty()) return;
    selected_ = std::clamp(index, 0, int(entries_.size()) - 1);
    if (selected_ / kPerPage != page_) ShowPage(selected_ / kPerPage);
    ButtonCursor::Mark(rows, selected_ - page_ * kPerPage);
}

// All the checks come before any playback state changes, so a failed attempt leaves the current
// piece playing and returns false.
bool MusicRoomScreen::Play(int index) {
    if (!IsUnlocked(index)) return false;
    AudioManager* audio = AudioManager::Instance();
    engine::AudioSource* source = audio ? audio->musicSource.get() : nullptr;
    auto clip = PortableAssets::Load<engine::AudioClip>(entries_[index].key);
    if (!audio || !source || !clip) {
        SetText(nowPlaying, entries_[index].title + " cannot be played");
        engine::Log::Warning("Music room: cannot play " + entries_[index].key);
        return false;
    }
    // Only the first piece played since opening records what was on before. Later calls would
    // otherwise save the room's own clip as the music to restore.
    if (!tookOverMusic_) {
        tookOverMusic_ = true;
        previousClip_ = source->clip();
        previousKey_ = audio->GetState();
        previousLoop_ = source->loop();
    }
    source->SetLoop(loop_);
    // Remembers how this piece was started, since SetLoop can change loop_ while it plays; Update
    // compares the two when the piece reaches its end.
    playedLooping_ = loop_;
    clip_ = clip;
    playing_ = index;
    elapsed_ = 0;
    std::string musicKey = entries_[index].key;
    // The audio manager gets the key without its folder: "music/title" becomes "title", 6 being
    // the length of "music/".
    if (musicKey.starts_with("music/")) musicKey.erase(0, 6);
    audio->PlayPreloadedMusic(clip, musicKey, 0);
    SetText(nowPlaying, entries_[index].title);
    // Redraws the rows so that the note mark moves to the new piece.
    ShowPage(page_);
    ShowProgress();
    return true;
}

// Leaves tookOverMusic_ set, so closing the page still restores the earlier music after a stop.
void MusicRoomScreen::Stop() {
    if (playing_ < 0) return;
    playing_ = -1;
    elapsed_ = 0;
    clip_.reset();
    if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic(0);
    SetText(nowPlaying, "");
    ShowPage(page_);
    ShowProgress();
}

// Does not touch the source that is playing. The new setting takes effect when the piece reaches
// its end, in Update, or at the next Play.
void MusicRoomScreen::SetLoop(bool loop) {
    loop_ = loop;
    if (engine::Text* label = LabelOf(loopButton.get())) label->text = loop ? "Loop: on" : "Loop: off";
}

void MusicRoomScreen::RestoreMusic() {
    playing_ = -1;
    elapsed_ = 0;
    clip_.reset();
    // If nothing was played here, the music was never taken over and runs on undisturbed.
    if (!tookOverMusic_) return;
    tookOverMusic_ = false;
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    if (engine::AudioSource* source = audio->musicSource.get()) source->SetLoop(previousLoop_);
    // Without an earlier clip the source had nothing to play before, so the room's piece is
    // stopped instead.
    if (previousClip_)
        audio->PlayPreloadedMusic(previousClip_, previousKey_, 1);
    else
        audio->StopMusic(0);
    previousClip_.reset();
}

void MusicRoomScreen::ShowProgress() {
    // The bar is stretched by its right anchor: 30 seconds into a 120 second piece puts it at 0.25
    // of the parent's width.
    if (engine::GameObject* fill = progressFill.get())
        fill->rectTransform()->anchorMax.x = float(progress());
    if (playing_ < 0 || !clip_)
        SetText(timeLabel, "");
    else
        SetText(timeLabel, extras::FormatTime(elapsed_) + " / " + extras::FormatTime(clip_->length()));
}

void MusicRoomScreen::Update() {
    if (playing_ >= 0 && clip_ && !AudioManager::paused()) {
        // The position is counted here and not read from the source. Unscaled time keeps it
        // independent of the game's time scale, and it stands still while audio is paused.
        elapsed_ += engine::Time::unscaledDeltaTime();
        const double length = clip_->length();
        if (length > 0 && elapsed_ >= length) {
            if (loop_) {
                // Keeps the overshoot: 120.5 seconds into a 120 second piece becomes 0.5.
                elapsed_ = std::fmod(elapsed_, length);
                // The mixer loops by itself when the piece started looping; otherwise it
                // has stopped and starts over.
                if (!playedLooping_) {
                    // Play resets elapsed_ to 0, so the remainder is held aside and put back. Play
                    // also starts the source with looping on, so later rounds skip this branch.
                    const double carried = elapsed_;
                    Play(playing_);
                    elapsed_ = carried;
                }
            } else {
                // This also ends a piece that started looping and had the loop turned off since,
                // which the source would otherwise go on repeating.
                Stop();
            }
        }
        ShowProgress();
    }
    const int count = int(entries_.size());
    // Placed after the clock, so the frame that opened the page skips only the keys and not the
    // playback time.
    if (count == 0 || engine::Time::frameCount() == openedFrame_) return;
    if (KeyDown(engine::Key::Down)) Select(std::min(selected_ + 1, count - 1));
    else if (KeyDown(engine::Key::Up)) Select(std::max(selected_ - 1, 0));
    else if (KeyDown(engine::Key::Right)) ShowPage(page_ + 1);
    else if (KeyDown(engine::Key::Left)) ShowPage(page_ - 1);
    else if (ConfirmDown()) Play(selected_);
    else if (KeyDown(engine::Key::L)) SetLoop(!loop_);
}

// ---- the runner's attract screen ----

void RunnerGameScreen::DescribeFields(engine::ComponentTypeBuilder<RunnerGameScreen>& f) {
    f.Field("musicKey", &RunnerGameScreen::musicKey)
        .Field("backButton", &RunnerGameScreen::backButton)
        .Field("backScreen", &RunnerGameScreen::backScreen);
}

// The button and the back action both end in Back. The handler holds a Ref, so it does nothing
// once the screen is gone.
void RunnerGameScreen::Awake() {
    OnClick<RunnerGameScreen>(backButton, this, [](RunnerGameScreen& s) { s.Back(); });
    engine::Ref<RunnerGameScreen> self(this);
    backHandler_ = BackStack::Push([self] {
        if (RunnerGameScreen* s = self.get()) s->Back();
    });
}

void RunnerGameScreen::Start() {
    // An empty key starts no music and leaves whatever is playing alone.
    if (AudioManager* audio = AudioManager::Instance(); audio && !musicKey.empty())
        audio->PlayAddressableMusic(musicKey, 1);
}

void RunnerGameScreen::OnDestroy() { BackStack::Remove(backHandler_); }

// The handler is removed before the move is requested, so it cannot ask for the same move again
// while the screen is changing.
void RunnerGameScreen::Back() {
    BackStack::Remove(backHandler_);
    backHandler_ = 0;
    if (GameFlow* flow = GameFlow::Current()) flow->MoveToScreen(backScreen);
}

}  // namespace game
