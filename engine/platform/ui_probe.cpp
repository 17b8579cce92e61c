/*
 * Answers questions about the UI from a list that an installed function supplies, either by
 * finding the one element a label points to or by writing elements as JSON. Visible() runs that
 * function anew on each call, so parent indices are valid only within the list they came with.
 * FindPressable therefore works on a single list from start to end.
 */
#include "engine/platform/ui_probe.h"

#include <cmath>

#include "engine/services/json_writer.h"

namespace engine {

void UiProbe::Install(Source source) {
    source_ = std::move(source);
}

bool UiProbe::installed() {
    return bool(source_);
}

std::vector<UiElement> UiProbe::Visible() {
    return source_ ? source_() : std::vector<UiElement>{};
}

std::string UiProbe::StripTags(std::string_view text) {
    // A tag is "<" name or "/" name, up to ">", with no space right after "<": "a < b" stays.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<' && i + 1 < text.size() && text[i + 1] != ' ') {
            const size_t end = text.find('>', i + 1);
            // A second '<' before the '>' means the first one was plain text: "<a <b>x" keeps "<a
            // " and drops only "<b>", giving "<a x".
            if (end != std::string_view::npos &&
                text.substr(i + 1, end - i - 1).find('<') == std::string_view::npos) {
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::optional<UiElement> UiProbe::FindPressable(std::string_view label, std::string& error) {
    // Only the label is stripped here, as element texts arrive without tags. The comparison below
    // is exact, including case.
    const std::string wanted = StripTags(label);
    const std::vector<UiElement> elements = Visible();
    // Which elements show the label themselves or have a descendant that does.
    std::vector<bool> shows(elements.size(), false);
    for (size_t i = 0; i < elements.size(); ++i) {
        if (!elements[i].visible || elements[i].text != wanted) continue;
        // Marks the element and its ancestors. With a Button at 0 and its Text at 1 (parent 0)
        // showing "OK", both are marked, and the filter below keeps whichever takes input. A
        // parent of -1 ends the climb.
        for (int at = int(i); at >= 0 && at < int(elements.size());
             at = elements[size_t(at)].parent)
            shows[size_t(at)] = true;
    }
    std::vector<const UiElement*> matches;
    for (size_t i = 0; i < elements.size(); ++i)
        if (shows[i] && elements[i].visible && elements[i].interactable)
            matches.push_back(&elements[i]);
    // Returns a copy, because the pointers lead into a list that ends with this call.
    if (matches.size() == 1) return *matches[0];
    if (matches.empty()) {
        error = "no visible, interactable element shows \"" + wanted + "\"";
        if (!installed()) error += " (no UI is running)";
    } else {
        error = std::to_string(matches.size()) + " visible, interactable elements show \"" +
                wanted + "\":";
        for (const UiElement* m : matches) error += " " + m->path;
    }
    return std::nullopt;
}

namespace {

void Write(JsonWriter& w, const UiElement& e) {
    w.BeginObject();
    w.Member("path", e.path).Member("type", e.type).Member("text", e.text);
    w.Key("rect").BeginArray();
    for (float v : {e.x, e.y, e.width, e.height}) {
        // Hundredths of a pixel: finer is float noise from the canvas scale.
        const double rounded = std::round(double(v) * 100) / 100;
        // Whole values are written as integers: 12.004 becomes 12, while 12.346 becomes 12.35.
        if (rounded == std::floor(rounded))
            w.Int(int64_t(rounded));
        else
            w.Double(rounded);
    }
    w.EndArray();
    w.Member("interactable", e.interactable).Member("visible", e.visible);
    w.EndObject();
}

}  // namespace

std::string UiProbe::ElementJson(const UiElement& element) {
    JsonWriter w;
    Write(w, element);
    return w.Take();
}

std::string UiProbe::ElementsJson(const std::vector<UiElement>& elements) {
    JsonWriter w;
    w.BeginArray();
    for (const UiElement& e : elements) Write(w, e);
    w.EndArray();
    return w.Take();
}

}  // namespace engine
