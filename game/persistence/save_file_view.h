// SaveFileView: one row of the save and load screen. Shows a slot's number, player name, room
// caption, time stamp and room picture, switches between its filled and empty looks, and runs
// the row's action (save into the slot, or load it) when chosen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/persistence/save_data.h"

namespace game {

class SaveFileView : public engine::Component {
  public:
    // What the row says when the slot cannot be shown: the file is damaged, or the slot's
    // story did not load.
    enum class Problem { None, UnreadableFile, SlotDidNotLoad };

    static constexpr const char* kThumbFolder = "PortableAssets/Thumbs/";
    static constexpr const char* kThumbPrefix = "save_thumb_";
    static constexpr const char* kUnreadableText = "Unreadable save file";
    static constexpr const char* kDidNotLoadText = "This save could not be loaded";

    engine::Ref<engine::Text> slotNumber;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> dateTime;
    engine::Ref<engine::Text> locationName;
    engine::Ref<engine::Image> playerEnvironmentThumb;
    engine::Ref<engine::Image> capsuleBacking;
    std::vector<std::shared_ptr<engine::Sprite>> locationThumbSprites;  // scene data only
    std::vector<engine::Ref<engine::Graphic>> fileWithDataElements;
    std::vector<engine::Ref<engine::Graphic>> noFileDataElements;
    std::vector<engine::Ref<engine::Graphic>> buttonElements;
    engine::Ref<engine::Button> button;
    // Shows what went wrong with this slot (hidden while nothing did).
    engine::Ref<engine::Text> problemText;
    std::function<void()> onClick;

    static void DescribeFields(engine::ComponentTypeBuilder<SaveFileView>& f);

    void Init(int index, const SaveData* data, std::function<void()> onClickIn);
    void UpdateInfoText(const SaveData* data);
    void ApplyMobileTextLayout();
    void SetProblem(Problem problem);
    Problem problem() const { return problem_; }

    static std::string SplitCamelCase(const std::string& input);
    // The room caption of a slot's environment name.
    static std::string LocationCaption(const std::string& environment);
    // A slot counts as empty without a record or with an empty or absent story state.
    static bool IsEmpty(const SaveData* data);

  private:
    Problem problem_ = Problem::None;
};

}  // namespace game
