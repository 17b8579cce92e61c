#!/usr/bin/env python3
"""Writes the frame-of-play screens as object templates and scene parts (content/): the title
screen, the name-entry screen and room, the pause menu, the save/load screen, the settings and
the splash scene. The art is the dialogue box's own panels and buttons, tinted.

Run from the repository root: python3 tools/screens/make_screens.py
The outputs are committed; the build does not run this.
"""
import json
import os

CREAM = "#FFF5DBFF"
NAVY = [0.09, 0.1, 0.17, 0.94]
BRASS = [0.86, 0.72, 0.45, 1]
PANEL = {"asset": "PortableAssets/Dialogue/panel"}
CHOICE = {"asset": "PortableAssets/Dialogue/choice"}
FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def text(name, value, size=34, align="MiddleCenter", rect=None, color=CREAM, **extra):
    comp = {"type": "Text", "text": value, "fontSize": size, "alignment": align,
            "color": color, "raycastTarget": False}
    comp.update(extra)
    return {"name": name, "rect": rect or FULL, "components": [comp]}


def button(label, width=420, height=84, extra=None, size=34, name=None, glow=False):
    comps = [{"type": "Image", "sprite": CHOICE, "imageType": "Sliced"}]
    if glow:  # a warm halo under the pointer
        comps.append({"type": "HoverEffect", "alphaMinimumForHover": 0})
    comps += [
        {"type": "Button", "highlightedColor": [1, 0.93, 0.8, 1],
         "pressedColor": [0.8, 0.75, 0.65, 1], "disabledColor": [0.55, 0.55, 0.55, 0.6]},
        {"type": "LayoutElement", "preferredWidth": width, "preferredHeight": height,
         "minWidth": width, "minHeight": height},
    ]
    comps += extra or []
    return {"name": name or label, "rect": {"sizeDelta": [width, height]}, "components": comps,
            "children": [text("Label", label, size=size, enableWordWrapping=False)]}


def event_button(label, *events, width=420, height=84, size=34, glow=False):
    return button(label, width, height, size=size, glow=glow,
                  extra=[{"type": "TriggerEmptyEvent", "eventName": e} for e in events])


def dim(alpha=0.6):
    # Covers the game and takes the clicks meant for it.
    return {"name": "Dim", "rect": FULL,
            "components": [{"type": "Image", "color": [0.02, 0.02, 0.05, alpha]}]}


def panel(name, size, children, pos=(0, 0), layout=None):
    comps = [{"type": "Image", "sprite": PANEL, "imageType": "Sliced", "color": NAVY,
              "raycastTarget": True}]
    if layout:
        comps.append(layout)
    return {"name": name, "rect": {"sizeDelta": list(size), "anchoredPosition": list(pos)},
            "components": comps, "children": children}


def vertical(spacing=18, padding=(40, 40, 40, 40), align="MiddleCenter", control=False):
    return {"type": "VerticalLayoutGroup", "spacing": spacing, "padding": list(padding),
            "childAlignment": align, "childControlWidth": control, "childControlHeight": control,
            "childForceExpandWidth": False, "childForceExpandHeight": False}


def toggle(name, label, key, default):
    return {"name": name, "rect": {"sizeDelta": [760, 70]},
            "components": [{"type": "LayoutElement", "preferredWidth": 760, "preferredHeight": 70}],
            "children": [
                text("Label", label, 32, "MiddleLeft",
                     {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-120, 0],
                      "anchoredPosition": [-60, 0]}),
                {"name": "Box", "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
                                         "pivot": [1, 0.5], "sizeDelta": [64, 64]},
                 "components": [
                     {"type": "Image", "sprite": CHOICE, "imageType": "Sliced"},
                     {"type": "Toggle", "graphicWhenOn": {"ref": "~Check"}},
                     {"type": "SettingsToggle", "playerPrefKey": key, "defaultValue": default}],
                 "children": [{"name": "Check", "rect": {"sizeDelta": [36, 36]},
                               "components": [{"type": "Image", "color": BRASS,
                                               "raycastTarget": False}]}]},
            ]}


def slider(name, label, key, default):
    return {"name": name, "rect": {"sizeDelta": [760, 70]},
            "components": [{"type": "LayoutElement", "preferredWidth": 760, "preferredHeight": 70}],
            "children": [
                text("Label", label, 32, "MiddleLeft",
                     {"anchorMin": [0, 0], "anchorMax": [0.4, 1], "sizeDelta": [0, 0]}),
                {"name": "Track", "rect": {"anchorMin": [0.45, 0.5], "anchorMax": [1, 0.5],
                                           "sizeDelta": [0, 20]},
                 "components": [
                     {"type": "Image", "sprite": CHOICE, "imageType": "Sliced"},
                     {"type": "Slider", "minValue": 0, "maxValue": 1, "value": default,
                      "fillRect": {"ref": "~Fill"}, "handleRect": {"ref": "~Handle"}},
                     {"type": "SettingsSlider", "playerPrefKey": key, "defaultValue": default}],
                 "children": [
                     {"name": "Fill", "rect": {},
                      "components": [{"type": "Image", "color": BRASS, "raycastTarget": False}]},
                     {"name": "Handle", "rect": {"sizeDelta": [36, 48]},
                      "components": [{"type": "Image", "sprite": CHOICE, "imageType": "Sliced",
                                      "color": CREAM, "raycastTarget": False}]}]},
            ]}


def stepper(name, label, key, default):
    return {"name": name, "rect": {"sizeDelta": [760, 70]},
            "components": [
                {"type": "LayoutElement", "preferredWidth": 760, "preferredHeight": 70},
                {"type": "SettingsPercentageIncrementer", "playerPrefKey": key,
                 "defaultValue": default, "minValue": 0.5, "maxValue": 1, "incrementValue": 0.1,
                 "textColorActive": [0.55, 0.75, 1, 1], "textColorInactive": CREAM,
                 "btnLess": {"ref": "~Less"}, "btnMore": {"ref": "~More"},
                 "displayText": {"ref": "~Value"}}],
            "children": [
                text("Label", label, 32, "MiddleLeft",
                     {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}),
                dict(button("-", 70, 64, size=40, name="Less"), rect={"anchorMin": [0.55, 0.5], "anchorMax": [0.55, 0.5],
                                                   "sizeDelta": [70, 64]}),
                text("Value", "100%", 32, "MiddleCenter",
                     {"anchorMin": [0.65, 0], "anchorMax": [0.9, 1], "sizeDelta": [0, 0]}),
                dict(button("+", 70, 64, size=40, name="More"), rect={"anchorMin": [0.96, 0.5], "anchorMax": [0.96, 0.5],
                                                   "sizeDelta": [70, 64]}),
            ]}


def options(name, label, key, default, values, labels):
    """A stepper through named values (text speed, text size, the auto-advance delay)."""
    row = stepper(name, label, key, default)
    row["components"][1] = {"type": "SettingsOptionStepper", "playerPrefKey": key,
                            "defaultValue": default, "values": values, "labels": labels,
                            "btnLess": {"ref": "~Less"}, "btnMore": {"ref": "~More"},
                            "displayText": {"ref": "~Value"}}
    row["children"][2]["components"][0]["text"] = labels[values.index(default)]
    return row


def relabel(obj, label):
    obj["children"][0]["components"][0]["text"] = label
    return obj


def title_screen():
    row = {"name": "Buttons",
           "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                    "anchoredPosition": [0, 70], "sizeDelta": [1800, 110]},
           "components": [{"type": "HorizontalLayoutGroup", "spacing": 30,
                           "childAlignment": "MiddleCenter", "childControlWidth": False,
                           "childControlHeight": False, "childForceExpandWidth": False,
                           "childForceExpandHeight": False}],
           "children": [dict(button("Continue", 320, glow=True), active=False),  # with a resume point
                        button("New Game", 320, glow=True),
                        event_button("Load", "OnLoadingSave", "OpenLoadMenu", width=320,
                                     glow=True),
                        button("Extras", 320, glow=True,
                               extra=[{"type": "MoveToScreen", "DestinationScreen": "ExtrasScreen"}]),
                        button("Settings", 320, glow=True), button("Quit", 320, glow=True)]}
    # The third-party notices, in a corner of the title.
    notices = event_button("Notices", "OpenOSS", width=240, height=60, size=26, glow=True)
    notices["rect"] = {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                       "anchoredPosition": [-40, 40], "sizeDelta": [240, 60]}
    return {"name": "TitleScreen", "rect": FULL,
            "components": [
                {"type": "TitleScreen", "titleScreenMusicKey": "Music/Title",
                 "newGameButton": {"ref": "Buttons/New Game"},
                 "settingsButton": {"ref": "Buttons/Settings"},
                 "quitButton": {"ref": "Buttons/Quit"},
                 "continueButton": {"ref": "Buttons/Continue"}}],
            "children": [
                {"name": "Art", "rect": FULL, "components": [
                    {"type": "Image",
                     "sprite": {"asset": "PortableAssets/OriginalStageImages/Titlecard"}}]},
                row, notices]}


def name_entry_input():
    field = {"name": "Field", "rect": {"sizeDelta": [700, 90]},
             "components": [
                 {"type": "Image", "sprite": CHOICE, "imageType": "Sliced", "color": CREAM},
                 {"type": "InputField", "textComponent": {"ref": "Panel/Field/Text"},
                  "placeholder": {"ref": "Panel/Field/Placeholder"}, "characterLimit": 20,
                  "caretColor": [0.1, 0.1, 0.15, 1]},
                 {"type": "LayoutElement", "preferredWidth": 700, "preferredHeight": 90}],
             "children": [
                 text("Text", "", 40, "MiddleLeft",
                      {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-48, 0]},
                      color="#1A1C2BFF", enableWordWrapping=False),
                 text("Placeholder", "Your name", 40, "MiddleLeft",
                      {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-48, 0]},
                      color="#1A1C2B80", enableWordWrapping=False)]}
    return {"name": "NameEntryInput", "rect": {"anchoredPosition": [0, 120], "sizeDelta": [900, 360]},
            "components": [
                {"type": "FadeGroup"},
                {"type": "NameEntryScreen", "inputField": {"ref": "Panel/Field"},
                 "submitBtn": {"ref": "Panel/OK"}}],
            "children": [panel("Panel", (900, 360), [
                text("Prompt", "Write your name on the ticket", 34,
                     rect={"sizeDelta": [800, 60]}),
                field, button("OK", 240)], layout=vertical(24, (40, 40, 30, 30)))]}


def name_entry_room():
    return {"name": "NameEntry", "rect": FULL,
            "components": [{"type": "Image", "color": [0.05, 0.06, 0.1, 1]}],
            "children": [
                {"name": "Ticket", "rect": FULL, "components": [
                    {"type": "Image", "sprite": {"asset": "PortableAssets/OriginalStageImages/Trainticket"},
                     "preserveAspect": True, "raycastTarget": False}]},
                {"name": "Characters", "rect": FULL, "components": [{"type": "FadeGroup"}]}]}


def pause_menu():
    buttons = [event_button("Save", "OpenSaveMenu", glow=True),
               event_button("Load", "OpenLoadMenu", glow=True), button("Settings", glow=True),
               button("Title", glow=True), button("Resume", glow=True)]
    return {"name": "PauseMenu", "rect": FULL,
            "components": [
                {"type": "FadeGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                {"type": "PauseScreen", "canvasGroup": {"ref": "PauseMenu"},
                 "saveLoadButton": {"ref": "PauseMenu/Panel/Save"},
                 "settingsMenuButton": {"ref": "PauseMenu/Panel/Settings"},
                 "quitButton": {"ref": "PauseMenu/Panel/Title"},
                 "resumeButton": {"ref": "PauseMenu/Panel/Resume"}}],
            "children": [dim(), panel("Panel", (560, 640), [text("Heading", "PAUSED", 44,
                                                                   rect={"sizeDelta": [480, 70]})]
                                      + buttons, layout=vertical(16, (40, 40, 36, 36)))]}


def save_row():
    at = lambda ax, ay, w, h, x=0, y=0, px=0.5, py=0.5: {
        "anchorMin": [ax, ay], "anchorMax": [ax, ay], "pivot": [px, py], "sizeDelta": [w, h],
        "anchoredPosition": [x, y]}
    return {"name": "Row", "rect": {"sizeDelta": [1240, 200]},
            "components": [
                # The plate's own colours: the row sets its colour to white (or white at
                # alpha 0.2 for a slot that cannot be chosen).
                {"type": "Image", "sprite": CHOICE, "imageType": "Sliced",
                 "color": [1, 1, 1, 1]},
                {"type": "Button", "highlightedColor": [1, 0.93, 0.8, 1],
                 "pressedColor": [0.8, 0.75, 0.65, 1], "disabledColor": [0.8, 0.8, 0.8, 1]},
                {"type": "LayoutElement", "preferredWidth": 1240, "preferredHeight": 200},
                {"type": "SaveFileView", "slotNumber": {"ref": "~Number"},
                 "playerName": {"ref": "~Name"}, "dateTime": {"ref": "~Time"},
                 "locationName": {"ref": "~Location"}, "playerEnvironmentThumb": {"ref": "~Thumb"},
                 "capsuleBacking": {"ref": "~"},
                 "fileWithDataElements": [{"ref": "~Name"}, {"ref": "~Location"}, {"ref": "~Time"},
                                          {"ref": "~Thumb"}],
                 "noFileDataElements": [{"ref": "~Empty"}],
                 "buttonElements": [{"ref": "~Arrow"}],
                 "button": {"ref": "~"}, "problemText": {"ref": "~Problem"}}],
            "children": [
                text("Number", "1", 72, rect=at(0, 0.5, 120, 160, 80), color="#E8CE8CFF"),
                {"name": "Thumb", "rect": at(0, 0.5, 256, 144, 300),
                 "components": [{"type": "Image", "sprite": {"asset": "PortableAssets/Thumbs/save_thumb_prologue"},
                                 "preserveAspect": True, "raycastTarget": False}]},
                text("Name", "", 40, "MiddleLeft", at(0, 0.5, 560, 56, 460, 50, 0),
                     color="#FFF5DBFF", enableWordWrapping=False),
                text("Location", "", 30, "MiddleLeft", at(0, 0.5, 560, 44, 460, 0, 0),
                     color="#D9CDB8FF", enableWordWrapping=False),
                text("Time", "", 26, "MiddleLeft", at(0, 0.5, 560, 40, 460, -48, 0),
                     color="#D9CDB8FF", enableWordWrapping=False),
                text("Empty", "Empty slot", 40, "MiddleLeft", at(0, 0.5, 560, 60, 460, 0, 0),
                     color="#A89F94FF"),
                {"name": "Arrow", "rect": at(1, 0.5, 40, 40, -60),
                 "components": [{"type": "Image", "sprite": {"asset": "PortableAssets/Dialogue/next_arrow"},
                                 "preserveAspect": True, "raycastTarget": False,
                                 "color": [0.91, 0.81, 0.55, 1]}]},
                dict(text("Problem", "", 30, "MiddleRight", at(1, 0, 560, 44, -110, 30, 1, 0),
                          color="#FF7A6BFF"), active=False),
            ]}


def save_screen():
    back = button("Back", 300)
    return {"name": "SaveLoad", "rect": FULL,
            "components": [
                {"type": "SaveDataManager", "saveFileTemplate": {"ref": "SaveLoad/Panel/Rows/Row"},
                 "titleText": {"ref": "SaveLoad/Panel/Title"},
                 "descriptionText": {"ref": "SaveLoad/Panel/Description"},
                 "closeButton": {"ref": "SaveLoad/Panel/Back"}}],
            "children": [dim(0.75), panel("Panel", (1400, 960), [
                text("Title", "SAVE", 56, rect={"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                                "sizeDelta": [800, 80], "anchoredPosition": [0, -70]}),
                text("Description", "Select file to overwrite", 32,
                     rect={"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [1000, 50],
                           "anchoredPosition": [0, -130]}),
                {"name": "Rows", "rect": {"sizeDelta": [1300, 660], "anchoredPosition": [0, -20]},
                 "components": [vertical(20, (0, 0, 0, 0))], "children": [save_row()]},
                dict(back, rect={"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                 "sizeDelta": [300, 84], "anchoredPosition": [0, 70]})])]}


def settings_screen():
    def tab(label, swap=True):
        b = button(label, 400, 90, size=30)
        return b
    tabs = {"name": "Tabs", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                     "sizeDelta": [1300, 110], "anchoredPosition": [0, -90]},
            "components": [{"type": "HorizontalLayoutGroup", "spacing": 24,
                            "childAlignment": "MiddleCenter", "childControlWidth": False,
                            "childControlHeight": False, "childForceExpandWidth": False,
                            "childForceExpandHeight": False}],
            "children": [tab("General"), tab("Graphics and Audio"), tab("Assist Mode")]}
    tabs["children"][2]["components"].append(
        {"type": "AssistModeActiveToggle", "tabText": {"ref": "~Label"}})
    tabs["children"][2]["children"][0]["components"][0]["richText"] = True

    def content(name, rows, height=600, y=-40, spacing=22):
        return {"name": name, "rect": {"sizeDelta": [1200, height], "anchoredPosition": [0, y]},
                "components": [vertical(spacing, (0, 0, 0, 0), "UpperCenter")], "children": rows}

    dropdown = {"name": "Resolution", "rect": {"sizeDelta": [760, 70]},
                "components": [{"type": "LayoutElement", "preferredWidth": 760,
                                "preferredHeight": 70}],
                "children": [
                    text("Label", "Resolution", 32, "MiddleLeft",
                         {"anchorMin": [0, 0], "anchorMax": [0.4, 1], "sizeDelta": [0, 0]}),
                    {"name": "Box", "rect": {"anchorMin": [0.45, 0], "anchorMax": [1, 1],
                                             "sizeDelta": [0, 0]},
                     "components": [{"type": "Image", "sprite": CHOICE, "imageType": "Sliced"},
                                    {"type": "Dropdown", "captionText": {"ref": "~Caption"},
                                     "fontSize": 28}],
                     "children": [text("Caption", "", 28)]}]}
    # Reading: everything a player adjusts about the dialogue box.
    general = content("General", [
        toggle("TextAnimation", "Animated text", "TextAnimation", 1),
        options("TextSpeed", "Text speed", "TextSpeed", 1, [0, 1, 2, 3],
                ["Slow", "Normal", "Fast", "Instant"]),
        options("TextSize", "Text size", "TextSize", 0, [0, 1, 2],
                ["Standard", "Large", "Largest"]),
        toggle("HighContrast", "High-contrast dialogue box", "HighContrastDialog", 0),
        toggle("DyslexiaFont", "Dyslexia-friendly font", "DyslexiaFont", 0),
        toggle("ReducedMotion", "Reduced motion", "ReducedMotion", 0),
        toggle("AutoAdvance", "Auto-advance", "AutoAdvance", 0),
        options("AutoAdvanceDelay", "Auto-advance delay", "AutoAdvanceDelay", 1.5,
                [0.5, 1, 1.5, 2, 3, 5], ["0.5 s", "1 s", "1.5 s", "2 s", "3 s", "5 s"]),
    ], height=660, y=-15, spacing=12)
    graphics = content("GraphicsAudio", [
        slider("MusicVolume", "Music volume", "MusicVolume", 1),
        slider("SFXVolume", "Sound effects volume", "SFXVolume", 1),
        toggle("Fullscreen", "Full screen", "FullscreenMode", 1), dropdown])
    assist = content("Assist", [
        toggle("Invincibility", "Invincible runner", "MinigameInvincibility", 0),
        toggle("NoFloorGaps", "No gaps in the floor", "MinigameNoFloorGaps", 0),
        stepper("Speed", "Minigame speed", "MinigameSpeed", 1),
        stepper("Rings", "Rings required", "MinigameRingsRequired", 1)])
    back = button("Back", 300)
    root = "Settings/Panel/"
    return {"name": "Settings", "rect": FULL,
            "components": [{"type": "SettingsScreen",
                            "resolutionDropdown": {"ref": root + "GraphicsAudio/Resolution/Box"},
                            "buttonGeneralTab": {"ref": root + "Tabs/General"},
                            "buttonGraphicsAudioTab": {"ref": root + "Tabs/Graphics and Audio"},
                            "buttonAssistTab": {"ref": root + "Tabs/Assist Mode"},
                            "generalContent": {"ref": root + "General"},
                            "graphicsAudioContent": {"ref": root + "GraphicsAudio"},
                            "assistContent": {"ref": root + "Assist"},
                            "closeButton": {"ref": root + "Back"}}],
            "children": [dim(0.75), panel("Panel", (1400, 960), [
                tabs, general, graphics, assist,
                dict(back, rect={"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                 "sizeDelta": [300, 84], "anchoredPosition": [0, 70]})])]}


def overlay_canvas():
    return {"name": "Overlay", "rect": {},
            "components": [
                {"type": "Canvas", "sortingOrder": 10},
                {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                 "referenceResolution": [1920, 1080], "screenMatchMode": "Expand"},
                {"type": "CurrentDisplayObserver", "checkInterval": 1}],
            "children": [pause_menu(), save_screen(), settings_screen()]}


def splash_scene():
    return {"objects": [
        {"name": "EventManager", "components": [{"type": "EventManager"}]},
        {"name": "Canvas", "rect": {},
         "components": [{"type": "Canvas"},
                        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                         "referenceResolution": [1920, 1080], "screenMatchMode": "Expand"}],
         "children": [
             {"name": "Backdrop", "rect": FULL,
              "components": [{"type": "Image", "color": [0.03, 0.035, 0.06, 1],
                              "raycastTarget": False}]},
             dict(text("Logo", "NIGHTCAR", 150, color="#E8CE8CFF", characterSpacing=40),
                  active=False)]},
        {"name": "Splash",
         "components": [{"type": "AudioSource"},
                        # No splash sound: a clip named in scene data stops the scene from
                        # loading on a machine without an audio device.
                        {"type": "SplashScreenFX", "splashAudioSrc": {"ref": "Splash"},
                         "logo": {"ref": "Canvas/Logo"}}]}]}


def resolve_local_refs(obj, path=""):
    """Turns "~name" references (relative to the object holding the component) into paths
    from the template's root."""
    def fix(value):
        if isinstance(value, dict) and isinstance(value.get("ref"), str) and value["ref"].startswith("~"):
            rest = value["ref"][1:]
            value["ref"] = "/".join(p for p in (path, rest) if p)
        elif isinstance(value, list):
            for v in value:
                fix(v)
    for comp in obj.get("components", []):
        for v in comp.values():
            fix(v)
    for child in obj.get("children", []):
        child_path = child["name"] if not path else path + "/" + child["name"]
        resolve_local_refs(child, child_path)
    return obj


def write(path, data):
    if "objects" not in data:
        resolve_local_refs(data)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    os.makedirs("content/PortableAssets/Screens", exist_ok=True)
    os.makedirs("content/PortableAssets/Environments", exist_ok=True)
    write("content/PortableAssets/Screens/TitleScreen.json", title_screen())
    write("content/PortableAssets/Templates/NameEntryInput.json", name_entry_input())
    write("content/PortableAssets/Environments/NameEntry.json", name_entry_room())
    write("content/PortableAssets/Templates/FrameOverlay.json", overlay_canvas())
    write("content/scenes/Splash.json", splash_scene())


if __name__ == "__main__":
    main()
