// DialogPort: what the story spine (story driver, command language, game flow) asks of the
// dialogue box. The box (game/dialogue) implements it and installs itself; tests install their
// own. DialogSeam is the spine's side: each call goes to the installed port, or, with none,
// nowhere, except TestLog, which then logs, and FadeIn, whose completion then runs at once.
#pragma once

#include <functional>
#include <string>

#include "game/core/port.h"

namespace game {

// Installed by the dialogue box through Port (Installed, Install, Remove).
class DialogPort : public Port<DialogPort> {
  public:
    virtual ~DialogPort() = default;

    // Every method does nothing by default (FadeIn completes at once; TestLog logs).
    virtual void ToggleClickInput(bool) {}
    virtual void UpdateDialog(const std::string&) {}
    virtual void UpdateDialog(const std::string&, const std::string&) {}
    virtual void ShowChoices() {}
    virtual void Close() {}
    virtual void ResetState() {}
    virtual void FadeOut(float, bool) {}
    virtual void FadeIn(float, std::function<void()> onComplete) {
        if (onComplete) onComplete();
    }
    virtual void TestLog(const std::string& parameters);
    // Choice-screen flags by field name: "awaitingTooManyChoices", "isShowingBespokeChoices",
    // "awaitingWhoDunnitChoices", "awaitingArcadeChoices", "awaitingLibraryChoices",
    // "awaitingNameEntry".
    virtual void SetChoiceFlag(const std::string&, bool) {}
    // Choice-screen operations by name: "HideWhoDunnitScreenChoices", "HideArcadeScreenChoices",
    // "ShowLibraryMapScreenChoices", "HideLibraryMapScreenChoices", "CloseNameEntry".
    virtual void ChoiceScreenCall(const std::string&) {}

};

// The spine's calls to the dialogue box, through the installed port.
class DialogSeam {
  public:
    static void ToggleClickInput(bool flag);
    static void UpdateDialog(const std::string& text);
    static void UpdateDialog(const std::string& speaker, const std::string& text);
    static void ShowChoices();
    static void Close();
    static void ResetState();
    static void FadeOut(float duration, bool clearDialog);
    static void FadeIn(float duration, std::function<void()> onComplete);
    static void TestLog(const std::string& parameters);
    static void SetChoiceFlag(const std::string& field, bool value);
    static void ChoiceScreenCall(const std::string& operation);
};

}  // namespace game
