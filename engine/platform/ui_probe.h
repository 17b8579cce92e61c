// UiProbe: what the UI shows, for tools that drive the game by what is on screen (input
// scripts' `press` and `ui`, the --control channel, autoplay). The platform cannot see the UI
// above it: the UI module installs the probe that lists the visible elements, and everything
// here works from that list.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct UiElement {
    std::string path;  // scene-object path, "Canvas/DialogBox/Panel/Text"
    std::string type;  // component type: Button, Text, InputField, Image, ...
    std::string text;  // shown text, rich-text tags stripped ("" for none); a control's is its
                       // own label's or its first labelled child's
    float x = 0, y = 0, width = 0, height = 0;  // window pixels, top-left origin
    bool interactable = false;  // a control that takes input and is the top hit at its centre
    bool visible = true;
    // Index, in the same list, of the nearest listed element above this one (-1 for none):
    // siblings may share a name, so a path does not say whose child an element is.
    int parent = -1;
};

class UiProbe {
  public:
    using Source = std::function<std::vector<UiElement>()>;
    // Installed by the UI module; an empty function removes it.
    static void Install(Source source);
    static bool installed();

    // The visible elements in drawing order (none without a probe).
    static std::vector<UiElement> Visible();
    // The one visible, interactable element whose text, or whose child's, is `label` (tags
    // stripped on both sides). Nothing, with `error`, when none or several match.
    static std::optional<UiElement> FindPressable(std::string_view label, std::string& error);

    // {"path":...,"type":...,"text":...,"rect":[x,y,w,h],"interactable":...,"visible":...}
    static std::string ElementJson(const UiElement& element);
    // [element, ...]
    static std::string ElementsJson(const std::vector<UiElement>& elements);

    // Text without rich-text tags (<b>, <color=#fff>, </size>, ...).
    static std::string StripTags(std::string_view text);

  private:
    static inline Source source_;
};

}  // namespace engine
