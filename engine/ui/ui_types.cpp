/*
 * Reads padding from JSON and makes the UI module's types known by name. RegisterUITypes is the
 * entry point: on its first call it runs the platform registration, installs the UI probe, runs
 * the text registration, and then registers the UI enums and components. Later calls return at
 * once.
 */
#include "engine/ui/world_view.h"
#include "engine/ui/ui_types.h"

#include "engine/platform/platform_types.h"
#include "engine/platform/sprite.h"
#include "engine/text/text_types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/key_navigation.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

// The order is left, right, top, bottom, so [4, 8, 2, 6] gives 12 horizontally and 8 vertically.
// An array of any other length is an error; missing sides are not filled in with zero.
RectOffset FieldCodec<RectOffset>::Parse(const JsonValue& v, FieldParseContext&) {
    if (!v.IsArray() || v.Items().size() != 4) throw v.Error("expected [left, right, top, bottom]");
    auto items = v.Items();
    return {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat(), items[3].AsFloat()};
}

void RegisterUITypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a call made from within one of the registrations below
    // returns instead of starting over.
    registered = true;
    RegisterPlatformTypes();
    // This only hands over a function pointer; the canvases are walked when the probe calls it,
    // not here.
    InstallUiProbe();
    RegisterTextTypes();

    // Each table pairs an enumerator with the spelling used to look it up, so changing a string
    // breaks data that uses the old one, and a new enumerator needs its own row.
    RegisterEnum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                              {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                              {"WorldSpace", RenderMode::WorldSpace}});
    RegisterEnum<ScaleMode>({{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                             {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    RegisterEnum<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                   {"Expand", ScreenMatchMode::Expand},
                                   {"Shrink", ScreenMatchMode::Shrink}});
    RegisterEnum<ImageType>({{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}});
    RegisterEnum<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight},
                                   {"RightToLeft", SliderDirection::RightToLeft},
                                   {"BottomToTop", SliderDirection::BottomToTop},
                                   {"TopToBottom", SliderDirection::TopToBottom}});
    RegisterEnum<FitMode>({{"Unconstrained", FitMode::Unconstrained},
                           {"MinSize", FitMode::MinSize},
                           {"PreferredSize", FitMode::PreferredSize}});
    RegisterEnum<MovementType>({{"Unrestricted", MovementType::Unrestricted},
                                {"Elastic", MovementType::Elastic},
                                {"Clamped", MovementType::Clamped}});

    // These names are data too: renaming one affects scenes and templates that use it. The UI
    // snapshot also looks types up in the registry and reports an unregistered component as plain
    // "Component". Shared bases such as Graphic and Selectable get no entry of their own; their
    // concrete classes do.
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<CanvasScaler>("CanvasScaler");
    RegisterComponent<FadeGroup>("FadeGroup");
    RegisterComponent<RectMask>("RectMask");
    RegisterComponent<KeyNavigationScope>("KeyNavigationScope");
    RegisterComponent<WorldView>("WorldView");
    RegisterComponent<Image>("Image");
    RegisterComponent<Text>("Text");
    RegisterComponent<Button>("Button");
    RegisterComponent<Toggle>("Toggle");
    RegisterComponent<Slider>("Slider");
    RegisterComponent<Dropdown>("Dropdown");
    RegisterComponent<InputField>("InputField");
    RegisterComponent<ScrollRect>("ScrollRect");
    RegisterComponent<LayoutElement>("LayoutElement");
    RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
    RegisterComponent<EventTrigger>("EventTrigger");
}

}  // namespace engine
