// InventoryScreen: the overlay of clue thumbnails (name, description, close-up and zoom view),
// rebuilt from the story's "Inventory" list on every open. Opened for browsing from the HUD
// button, or for a pick, where the show-item button writes the chosen item's key to
// "INVENTORY_SELECTED_ITEM" and answers the story. Also the thumbnails, the HUD button and
// listener that follow the list, and the highlight ping of the inventory tutorial.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "engine/core/type_registry.h"
#include "engine/platform/sprite.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/inventory/inventory_item.h"
#include "game/story/ink_variable_listener.h"

namespace game {

class InventoryItemThumbnailView : public engine::Component {
  public:
    engine::Ref<engine::Image> _thumbnailImage;
    engine::Ref<engine::Image> _thumbnailBorder;
    engine::Ref<engine::Button> _button;
    // Border colour of the selected thumbnail (the others keep their own alpha).
    engine::Color selectedBorderColor{1.0f, 0.82f, 0.45f, 1.0f};

    static void DescribeFields(engine::ComponentTypeBuilder<InventoryItemThumbnailView>& f);

    const std::shared_ptr<InventoryItem>& ItemData() const { return itemData_; }
    const std::string& ItemKey() const { return itemKey_; }
    bool Selected() const { return selected_; }

    void Init(std::shared_ptr<InventoryItem> itemData, const std::string& itemKey,
              std::function<void()> onClick);
    void SetSelected(bool flag);

  private:
    std::shared_ptr<InventoryItem> itemData_;
    std::string itemKey_;
    bool selected_ = false;
    engine::Color borderColor_ = engine::Color::White();
};

class InventoryScreen : public engine::Component {
  public:
    static constexpr const char* kInventoryVariable = "Inventory";
    static constexpr const char* kSelectedItemVariable = "INVENTORY_SELECTED_ITEM";
    static constexpr int kMinimumSlots = 8;

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> showItemButton;
    engine::Ref<engine::Image> itemCloseup;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::Button> zoomButton;
    engine::Ref<engine::GameObject> zoomTutorialPing;
    engine::Ref<engine::GameObject> zoomRoot;
    engine::Ref<engine::GameObject> zoomBacking;
    engine::Ref<engine::Image> zoomView;
    engine::Ref<engine::LayoutGroup> itemsLayout;
    std::shared_ptr<engine::ObjectTemplate> itemTemplate;
    // Shown for a story item the content has no art for.
    std::shared_ptr<engine::Sprite> fallbackThumbnail;
    // Buttons wired here (no scene-bound calls): the close button's Button, the zoom view's
    // close button.
    engine::Ref<engine::Button> zoomCloseButton;

    std::vector<engine::Ref<InventoryItemThumbnailView>> currentItems;
    engine::Ref<InventoryItemThumbnailView> selectedItem;
    bool inventoryTutorial = false;

    static void DescribeFields(engine::ComponentTypeBuilder<InventoryScreen>& f);
    static InventoryScreen* Instance() { return _instance.get(); }

    bool isOpen() const;
    void Open(bool allowClose, std::function<void()> action);
    void Close();
    void OnClickInventoryButton();
    void OnClickZoom();
    void OnCloseZoom();
    void SelectItem(InventoryItemThumbnailView* thumbnail);
    InventoryItemThumbnailView* CreateThumbnail(const std::string& itemKey);
    void DoInventoryTutorial() { inventoryTutorial = true; }
    void ResetState(EventMessage* message);
    // The show-item button's click while the screen is open for a pick.
    void ShowSelectedItem();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    // The keyboard: number key N or Left / Right select an item; Enter shows it on a pick.
    void Update() override;

  private:
    void Hide();
    bool HasAnyItem() const;
    // The item a story key shows: its data, or, for a key the content has no item for, a
    // stand-in with the fallback picture (logged once per key).
    std::shared_ptr<InventoryItem> ItemFor(const std::string& itemKey);

    static inline engine::Ref<InventoryScreen> _instance;
    std::function<void()> action_;
    int escapeHandler_ = 0;
    bool opened_ = false;
    std::vector<std::string> reportedMissing_;
};

// The HUD button: visible and clickable only while the story's inventory holds an item.
class InventoryButton : public InkVariableListener {
  public:
    engine::Ref<engine::FadeGroup> _canvasGroup;
    engine::Ref<engine::Button> button;

    static void DescribeFields(engine::ComponentTypeBuilder<InventoryButton>& f);
    engine::FadeGroup* canvasGroup() const { return _canvasGroup.get(); }

    std::string _inkVariable() const override { return InventoryScreen::kInventoryVariable; }
    void Evaluate(const std::string& varName, const ink::Value& value) override;
    void ToggleButtonActive(bool flag);

  protected:
    void Awake() override;
};

// Runs its hooks as the story's inventory gains or loses one item.
class InventoryListener : public InkVariableListener {
  public:
    std::string doesInventoryContain;
    std::function<void()> OnTrue;
    std::function<void()> OnFalse;
    // Scene data: objects active while the item is held.
    std::vector<engine::Ref<engine::GameObject>> activeWhileHeld;

    static void DescribeFields(engine::ComponentTypeBuilder<InventoryListener>& f);

    std::string _inkVariable() const override { return InventoryScreen::kInventoryVariable; }
    void Evaluate(const std::string& varName, const ink::Value& value) override;
};

// The pulsing highlight over the HUD button during the inventory tutorial.
class InventoryHighlightPing : public engine::Component {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<InventoryHighlightPing>&) {}
    void OnHighlightInventoryButton(EventMessage* message);
    void OnDismissHighlight(EventMessage* message);

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool registered_ = false;
};

}  // namespace game
