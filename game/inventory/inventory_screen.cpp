/*
 * Runs the inventory screen and the HUD parts that react to the story's inventory list. Open
 * rebuilds the thumbnails from that list and works in two ways: a browse, which the player can
 * close, and a pick, which carries an action to run once an item is shown. Clicks and keys both
 * select through SelectItem. A pick ends in ShowSelectedItem and a browse in Close, and both
 * finish with Hide. The HUD button, the listener and the highlight ping are driven by variable
 * updates and events.
 */
#include "game/inventory/inventory_screen.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/services/log.h"
#include "game/core/events.h"
#include "game/input/back_stack.h"
#include "game/input/pick_keys.h"
#include "game/story/dialog_port.h"
#include "game/story/story_manager.h"

namespace game {

namespace {

// Open sends true, and both ways out, ShowSelectedItem and Close, send false; a new way out has to
// do the same.
void RaiseOverlay(bool active) {
    EventManager::TriggerEvent(events::ScreenOverlayUpdate,
                               EventMessage{{keys::isScreenActive, active}});
}

}  // namespace

// --- thumbnails ---

void InventoryItemThumbnailView::DescribeFields(
    engine::ComponentTypeBuilder<InventoryItemThumbnailView>& f) {
    f.Field("_thumbnailImage", &InventoryItemThumbnailView::_thumbnailImage)
        .Field("_thumbnailBorder", &InventoryItemThumbnailView::_thumbnailBorder)
        .Field("_button", &InventoryItemThumbnailView::_button)
        .Field("selectedBorderColor", &InventoryItemThumbnailView::selectedBorderColor);
}

// A null itemData makes an empty slot: picture off, button dead, faint border, and no item data
// stored. The rest of the screen tells padding from real items by that missing data.
void InventoryItemThumbnailView::Init(std::shared_ptr<InventoryItem> itemData,
                                      const std::string& itemKey, std::function<void()> onClick) {
    const bool hasItem = itemData != nullptr;
    if (engine::Image* image = _thumbnailImage.get()) image->SetEnabled(hasItem);
    if (engine::Button* button = _button.get()) button->interactable = hasItem;
    if (!hasItem) {
        borderColor_ = engine::Color{1, 1, 1, 0.2f};
        if (engine::Image* border = _thumbnailBorder.get()) border->color = borderColor_;
        return;
    }
    itemData_ = std::move(itemData);
    itemKey_ = itemKey;
    if (engine::Image* image = _thumbnailImage.get()) image->sprite = itemData_->ThumbnailCloseup;
    // Kept in a member as well as set on the border, so that SetSelected(false) can bring it back
    // after the selection colour.
    borderColor_ = engine::Color{1, 1, 1, 0.75f};
    if (engine::Image* border = _thumbnailBorder.get()) border->color = borderColor_;
    if (engine::Button* button = _button.get(); button && onClick)
        button->onClick.AddListener(std::move(onClick));
}

void InventoryItemThumbnailView::SetSelected(bool flag) {
    selected_ = flag;
    if (engine::Image* border = _thumbnailBorder.get())
        border->color = flag ? selectedBorderColor : borderColor_;
}

// --- the screen ---

void InventoryScreen::DescribeFields(engine::ComponentTypeBuilder<InventoryScreen>& f) {
    f.Field("nameText", &InventoryScreen::nameText)
        .Field("descriptionText", &InventoryScreen::descriptionText)
        .Field("showItemButton", &InventoryScreen::showItemButton)
        .Field("itemCloseup", &InventoryScreen::itemCloseup)
        .Field("closeButton", &InventoryScreen::closeButton)
        .Field("zoomButton", &InventoryScreen::zoomButton)
        .Field("zoomTutorialPing", &InventoryScreen::zoomTutorialPing)
        .Field("zoomRoot", &InventoryScreen::zoomRoot)
        .Field("zoomBacking", &InventoryScreen::zoomBacking)
        .Field("zoomView", &InventoryScreen::zoomView)
        .Field("zoomCloseButton", &InventoryScreen::zoomCloseButton)
        .Field("itemsLayout", &InventoryScreen::itemsLayout)
        .Field("itemTemplate", &InventoryScreen::itemTemplate)
        .Field("fallbackThumbnail", &InventoryScreen::fallbackThumbnail);
}

void InventoryScreen::Awake() {
    _instance = this;
    // The button listeners hold a Ref, so a click that arrives after the screen is destroyed does
    // nothing.
    engine::Ref<InventoryScreen> self(this);
    if (engine::GameObject* close = closeButton.get())
        if (auto* button = close->GetComponent<engine::Button>())
            button->onClick.AddListener([self] {
                if (InventoryScreen* s = self.get()) s->Close();
            });
    if (engine::Button* zoom = zoomButton.get())
        zoom->onClick.AddListener([self] {
            if (InventoryScreen* s = self.get()) s->OnClickZoom();
        });
    if (engine::Button* zoomClose = zoomCloseButton.get())
        zoomClose->onClick.AddListener([self] {
            if (InventoryScreen* s = self.get()) s->OnCloseZoom();
        });
    EventManager::StartListening(events::QuitToTitle,
                                 EventListener::Of<&InventoryScreen::ResetState>(this));
}

void InventoryScreen::Start() {
    // Hidden until opened (unless something opened it before its first frame).
    if (!opened_) gameObject()->SetActive(false);
}

void InventoryScreen::OnEnable() {}

void InventoryScreen::OnDestroy() {
    EventManager::StopListening(events::QuitToTitle,
                                EventListener::Of<&InventoryScreen::ResetState>(this));
    BackStack::Remove(escapeHandler_);
    // 0 stands for no handler, as in Hide.
    escapeHandler_ = 0;
    if (_instance.get() == this) _instance = nullptr;
}

bool InventoryScreen::isOpen() const { return gameObject()->activeSelf(); }

// Quitting in the middle of the tutorial must drop the flag, or the next Close would continue a
// story that is not waiting for it.
void InventoryScreen::ResetState(EventMessage*) { inventoryTutorial = false; }

std::shared_ptr<InventoryItem> InventoryScreen::ItemFor(const std::string& itemKey) {
    if (itemKey.empty()) return nullptr;
    InventoryDB* db = InventoryDB::Instance();
    if (auto item = db ? db->GetItem(itemKey) : nullptr) {
        if (!item->ThumbnailCloseup && fallbackThumbnail) {
            // The database's item is shared, so the fallback picture goes on a copy and the stored
            // data stays as loaded.
            auto copy = std::make_shared<InventoryItem>(*item);
            copy->ThumbnailCloseup = fallbackThumbnail;
            return copy;
        }
        return item;
    }
    // Thumbnails are rebuilt on each Open, so reported keys are remembered and the warning appears
    // once per key for this screen.
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), itemKey) ==
        reportedMissing_.end()) {
        reportedMissing_.push_back(itemKey);
        engine::Log::Warning("InventoryScreen: no inventory item for the story's \"" + itemKey +
                             "\"; it is shown with the fallback picture");
    }
    // Still the player's item: shown and pickable, under its key.
    auto standIn = std::make_shared<InventoryItem>();
    standIn->Name = itemKey;
    standIn->NameSafe = itemKey;
    standIn->ThumbnailCloseup = fallbackThumbnail;
    return standIn;
}

// Shows the screen with fresh thumbnails. allowClose decides whether the close button is there,
// and a non-null action turns the visit into a pick by bringing up the show button. The story
// command passes false with an action; the HUD button passes true with none.
void InventoryScreen::Open(bool allowClose, std::function<void()> action) {
    // Set before the object is activated, because Start hides the screen unless it finds this
    // flag.
    opened_ = true;
    RaiseOverlay(true);
    gameObject()->SetActive(true);
    if (engine::GameObject* close = closeButton.get()) close->SetActive(allowClose);
    if (engine::GameObject* ping = zoomTutorialPing.get()) ping->SetActive(inventoryTutorial);
    if (engine::GameObject* zoom = zoomRoot.get()) zoom->SetActive(false);

    // The thumbnails of the last visit are dropped here, not when the screen hides, so the list
    // always reflects the story's current value.
    for (auto& thumbnail : currentItems)
        if (InventoryItemThumbnailView* view = thumbnail.get()) engine::Destroy(view->gameObject());
    currentItems.clear();
    selectedItem = nullptr;

    StoryManager* story = StoryManager::Instance();
    // With no story the value is a default one, not a list: the warning below is logged and the
    // screen shows only empty slots.
    const ink::Value list = story ? story->GetVariableState(kInventoryVariable) : ink::Value();
    if (list.type() == ink::Value::Type::List) {
        for (const auto& [item, value] : list.asList().items())
            if (InventoryItemThumbnailView* view = CreateThumbnail(item.itemName))
                currentItems.push_back(view);
    } else {
        engine::Log::Warning("InventoryScreen: the story's \"" + std::string(kInventoryVariable) +
                             "\" is not a list (" + list.ToString() + ")");
    }
    // Pads the row with empty slots; a list of kMinimumSlots or more entries adds none. The break
    // matters, since a failed CreateThumbnail would otherwise repeat forever.
    while (static_cast<int>(currentItems.size()) < kMinimumSlots) {
        InventoryItemThumbnailView* view = CreateThumbnail("");
        if (!view) break;
        currentItems.push_back(view);
    }
    // Selects the first slot that holds an item, so a pick can be answered without a click.
    for (auto& thumbnail : currentItems) {
        InventoryItemThumbnailView* view = thumbnail.get();
        if (view && view->ItemData()) {
            SelectItem(view);
            break;
        }
    }
    // The texts and close-up still show the last visit's item unless they are cleared here.
    if (!selectedItem) {
        if (engine::Text* t = nameText.get()) t->text = "";
        if (engine::Text* t = descriptionText.get()) t->text = "";
        if (engine::Image* closeup = itemCloseup.get()) closeup->sprite = nullptr;
    }

    action_ = std::move(action);
    if (engine::Button* show = showItemButton.get()) {
        // The button outlives each visit, so without this its listeners would grow by one with
        // every pick.
        show->onClick.RemoveAllListeners();
        show->gameObject()->SetActive(action_ != nullptr);
        if (action_) {
            engine::Ref<InventoryScreen> self(this);
            show->onClick.AddListener([self] {
                if (InventoryScreen* s = self.get()) s->ShowSelectedItem();
            });
        }
    }
    // Only a browse can be closed; Escape closes the zoom first, then the screen.
    BackStack::Remove(escapeHandler_);
    engine::Ref<InventoryScreen> self(this);
    // Pushed for a pick too. There the close button is inactive, so Escape can shut the zoom but
    // leaves the screen up until the player answers.
    escapeHandler_ = BackStack::Push([self] {
        InventoryScreen* s = self.get();
        if (!s) return;
        if (engine::GameObject* zoom = s->zoomRoot.get(); zoom && zoom->activeSelf())
            s->OnCloseZoom();
        else if (engine::GameObject* close = s->closeButton.get(); close && close->activeSelf())
            s->Close();
    });
    // InventoryHighlightPing listens for this and hides itself.
    EventManager::TriggerEvent(events::InventoryOpened);
}

// Keyboard control of the open screen, ignored while the game is paused. Empty slots are left out
// of items, so the number keys and arrows count real items only.
void InventoryScreen::Update() {
    if (!isOpen() || engine::Time::timeScale() <= 0) return;
    std::vector<InventoryItemThumbnailView*> items;
    int at = -1;
    for (auto& thumbnail : currentItems)
        if (InventoryItemThumbnailView* view = thumbnail.get(); view && view->ItemData()) {
            if (view == selectedItem.get()) at = static_cast<int>(items.size());
            items.push_back(view);
        }
    int want = pick_keys::Pressed();
    // The arrows override a number key. With no selection at is -1, so Right picks the first item.
    if (engine::Input::GetKeyDown(engine::Key::Right)) want = at + 1;
    if (engine::Input::GetKeyDown(engine::Key::Left)) want = at - 1;
    // There is no wrap-around: with three items, Right on the last gives 3 and Left on the first
    // gives -1, and both are ignored, as is key 5, which gives 4.
    if (want >= 0 && want < static_cast<int>(items.size())) SelectItem(items[want]);
    // Comes after the selection, so an arrow and Return in the same frame show the newly selected
    // item.
    if (action_ && engine::Input::GetKeyDown(engine::Key::Return)) ShowSelectedItem();
}

// Ends a pick: stores the chosen key in the story, runs the action, then hides the screen. Without
// an action, as in a browse, it does nothing.
void InventoryScreen::ShowSelectedItem() {
    if (!isOpen() || !action_) return;
    InventoryItemThumbnailView* selected = selectedItem.get();
    // With nothing in the inventory the player still answers, with no item, and the story
    // takes its own branch for a wrong one; otherwise a pick would hold the story for good.
    const std::string key = selected && selected->ItemData() ? selected->ItemKey() : "";
    // An empty answer is accepted only when there is nothing to choose from.
    if (key.empty() && HasAnyItem()) return;
    // Has to precede the action, which continues the story: the lines that follow may test this
    // variable.
    if (StoryManager* story = StoryManager::Instance())
        story->SetVariable(kSelectedItemVariable, ink::Value(key));
    // Taken out before the call, so a nested ShowSelectedItem stops at the action_ check. The
    // explicit null is needed because a moved-from std::function has an unspecified value.
    std::function<void()> action = std::move(action_);
    action_ = nullptr;
    action();
    // Gives back the click input that the InventoryChoice command switched off before opening the
    // screen.
    DialogSeam::ToggleClickInput(true);
    Hide();
    RaiseOverlay(false);
}

bool InventoryScreen::HasAnyItem() const {
    for (const auto& thumbnail : currentItems)
        if (thumbnail && thumbnail->ItemData()) return true;
    return false;
}

// Ends a visit without an answer: the selected-item variable is not written and a stored action is
// dropped unrun. During the tutorial, closing is also what moves the waiting story on.
void InventoryScreen::Close() {
    if (!isOpen()) return;
    RaiseOverlay(false);
    EventManager::TriggerEvent(events::InventoryClosed);
    if (inventoryTutorial) {
        // Cleared before Continue, so that anything the story triggers finds the tutorial already
        // finished and cannot continue it twice.
        inventoryTutorial = false;
        if (StoryManager* story = StoryManager::Instance()) story->Continue();
    }
    action_ = nullptr;
    Hide();
}

// The part shared by both ways out. It sends no events; the callers do that themselves.
void InventoryScreen::Hide() {
    BackStack::Remove(escapeHandler_);
    escapeHandler_ = 0;
    gameObject()->SetActive(false);
}

void InventoryScreen::OnClickInventoryButton() {
    // Opening again during a pick would replace its action with null and leave the story waiting,
    // so the HUD button has no effect on an open screen.
    if (!isOpen()) Open(true, nullptr);
}

void InventoryScreen::OnClickZoom() {
    if (engine::GameObject* zoom = zoomRoot.get()) zoom->SetActive(true);
}

// Closing the zoom also dismisses the tutorial's ping; Open brings it back only while
// inventoryTutorial is set.
void InventoryScreen::OnCloseZoom() {
    if (engine::GameObject* zoom = zoomRoot.get()) zoom->SetActive(false);
    if (engine::GameObject* ping = zoomTutorialPing.get()) ping->SetActive(false);
}

// Makes one slot in the layout from the template, or logs and returns null when the scene's setup
// does not allow it. An empty key gives a padding slot.
InventoryItemThumbnailView* InventoryScreen::CreateThumbnail(const std::string& itemKey) {
    engine::LayoutGroup* layout = itemsLayout.get();
    if (!layout || !itemTemplate) {
        engine::Log::Error("InventoryScreen on \"" + gameObject()->name() +
                           "\": needs itemsLayout and itemTemplate");
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(itemTemplate, layout->gameObject());
    auto* view = made ? made->GetComponent<InventoryItemThumbnailView>() : nullptr;
    if (!view) {
        engine::Log::Error("InventoryScreen: the item template has no InventoryItemThumbnailView");
        // Otherwise the useless copy would stay in the layout and take up a place.
        if (made) engine::Destroy(made);
        return nullptr;
    }
    // A copy of an inactive template starts inactive.
    made->SetActive(true);
    engine::Ref<InventoryScreen> self(this);
    // A later Open destroys this thumbnail; the Ref then yields null, which SelectItem ignores.
    engine::Ref<InventoryItemThumbnailView> thumb(view);
    view->Init(ItemFor(itemKey), itemKey, [self, thumb] {
        if (InventoryScreen* s = self.get()) s->SelectItem(thumb.get());
    });
    return view;
}

// The single route for changing the selection: it updates the texts, close-up, zoom picture and
// borders together. Null and empty slots are ignored, so the previous selection stays.
void InventoryScreen::SelectItem(InventoryItemThumbnailView* thumbnail) {
    if (!thumbnail || !thumbnail->ItemData()) return;
    selectedItem = thumbnail;
    const InventoryItem& item = *thumbnail->ItemData();
    if (engine::Text* t = nameText.get()) t->text = item.Name;
    if (engine::Text* t = descriptionText.get()) t->text = item.Description;
    // The zoom's backing is 800 x 800 unless the item has its own zoom picture, whose pixel size
    // is used instead: a 1200 x 600 picture gets a 1200 x 600 backing.
    engine::Vector2 backing{800, 800};
    if (engine::Image* closeup = itemCloseup.get()) closeup->sprite = item.ThumbnailCloseup;
    if (item.ZoomCloseupOverride) {
        if (engine::Image* zoom = zoomView.get()) zoom->sprite = item.ZoomCloseupOverride;
        backing = item.ZoomCloseupOverride->pixelSize();
    } else if (engine::Image* zoom = zoomView.get()) {
        zoom->sprite = item.ThumbnailCloseup;
    }
    if (engine::GameObject* b = zoomBacking.get())
        if (engine::RectTransform* rect = b->rectTransform()) rect->sizeDelta = backing;
    // Visits all slots, so the border of the old selection is reset in the same pass.
    for (auto& other : currentItems)
        if (InventoryItemThumbnailView* view = other.get()) view->SetSelected(view == thumbnail);
}

// --- HUD button, listener, ping ---

void InventoryButton::DescribeFields(engine::ComponentTypeBuilder<InventoryButton>& f) {
    f.Inherits<InkVariableListener>()
        .Field("_canvasGroup", &InventoryButton::_canvasGroup)
        .Field("button", &InventoryButton::button);
}

void InventoryButton::Awake() {
    if (engine::Button* b = button.get())
        b->onClick.AddListener([] {
            if (InventoryScreen* screen = InventoryScreen::Instance())
                screen->OnClickInventoryButton();
        });
}

// Shows the HUD button while the list has at least one item. A value that is not a list is logged
// and leaves the button as it was.
void InventoryButton::Evaluate(const std::string& varName, const ink::Value& value) {
    if (value.type() != ink::Value::Type::List) {
        engine::Log::Warning("Observed update to " + varName + ", but could not cast it to InkList");
        return;
    }
    ToggleButtonActive(!value.asList().empty());
}

void InventoryButton::ToggleButtonActive(bool flag) {
    engine::FadeGroup* group = _canvasGroup.get();
    if (!group) return;
    // Alpha alone would leave an invisible button that still takes clicks, so all three settings
    // change together.
    group->interactable = flag;
    group->blocksRaycasts = flag;
    group->alpha = flag ? 1.0f : 0.0f;
}

void InventoryListener::DescribeFields(engine::ComponentTypeBuilder<InventoryListener>& f) {
    f.Inherits<InkVariableListener>()
        .Field("doesInventoryContain", &InventoryListener::doesInventoryContain)
        .Field("activeWhileHeld", &InventoryListener::activeWhileHeld);
}

// Applies whether the list holds the named item. Nothing remembers the last result, so OnTrue or
// OnFalse runs on every update, not just when the answer changes.
void InventoryListener::Evaluate(const std::string& varName, const ink::Value& value) {
    if (value.type() != ink::Value::Type::List) {
        engine::Log::Warning("Observed update to " + varName + ", but could not cast it to InkList");
        return;
    }
    const bool held = value.asList().ContainsItemNamed(doesInventoryContain);
    for (const auto& object : activeWhileHeld)
        if (engine::GameObject* o = object.get()) o->SetActive(held);
    if (held && OnTrue) OnTrue();
    if (!held && OnFalse) OnFalse();
}

// Listens from the first enable until destruction, not just while active: the highlight event has
// to reach the object while it is hidden. Each highlight enables it again, and registered_ keeps
// that from adding the listeners twice.
void InventoryHighlightPing::OnEnable() {
    if (registered_) return;
    registered_ = true;
    EventManager::StartListening(
        events::HighlightInventoryButton,
        EventListener::Of<&InventoryHighlightPing::OnHighlightInventoryButton>(this));
    for (const char* name : {events::InventoryOpened, events::QuitToTitle, events::LoadedSaveState})
        EventManager::StartListening(
            name, EventListener::Of<&InventoryHighlightPing::OnDismissHighlight>(this));
}

// Hides the ping only after OnEnable has registered it, so the object has to begin active in the
// scene.
void InventoryHighlightPing::Start() { gameObject()->SetActive(false); }

void InventoryHighlightPing::OnDestroy() {
    if (!registered_) return;
    EventManager::StopListening(
        events::HighlightInventoryButton,
        EventListener::Of<&InventoryHighlightPing::OnHighlightInventoryButton>(this));
    // These names must match the ones in OnEnable, or a listener would be left pointing at a
    // destroyed object.
    for (const char* name : {events::InventoryOpened, events::QuitToTitle, events::LoadedSaveState})
        EventManager::StopListening(
            name, EventListener::Of<&InventoryHighlightPing::OnDismissHighlight>(this));
}

void InventoryHighlightPing::OnHighlightInventoryButton(EventMessage*) {
    gameObject()->SetActive(true);
}

void InventoryHighlightPing::OnDismissHighlight(EventMessage*) { gameObject()->SetActive(false); }

}  // namespace game
