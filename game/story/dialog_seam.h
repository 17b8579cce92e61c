// DialogSeam: the one place where the story spine (story driver, command language, game manager)
// calls the dialogue box. Each call goes to an installed stand-in (tests); otherwise to the
// scene's DialogView when the dialogue module is in the build and a box exists; otherwise
// nowhere, except TestLog, which always logs, and FadeIn, whose completion then runs at once.
#pragma once

#include <functional>
#include <string>

namespace game {

class DialogView;

class DialogSeam {
  public:
    // Receives the calls while no DialogView is live. Every method does nothing by default.
    class StandIn {
      public:
        virtual ~StandIn() = default;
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
        virtual void SetChoiceFlag(const std::string&, bool) {}
        virtual void ChoiceScreenCall(const std::string&) {}
    };
    // Installs (or with null removes) the stand-in; the caller keeps it alive while installed.
    static void SetStandIn(StandIn* standIn);

    // A live DialogView is in the scene.
    static bool HasDialogView();

    static void ToggleClickInput(bool flag);
    static void UpdateDialog(const std::string& text);
    static void UpdateDialog(const std::string& speaker, const std::string& text);
    static void ShowChoices();
    static void Close();
    static void ResetState();
    static void FadeOut(float duration, bool clearDialog);
    static void FadeIn(float duration, std::function<void()> onComplete);
    static void TestLog(const std::string& parameters);

    // Choice-screen flags by field name: "awaitingTooManyChoices", "isShowingBespokeChoices",
    // "awaitingWhoDunnitChoices", "awaitingArcadeChoices", "awaitingLibraryChoices",
    // "awaitingNameEntry".
    static void SetChoiceFlag(const std::string& field, bool value);
    // Choice-screen operations by name: "HideWhoDunnitScreenChoices", "HideArcadeScreenChoices",
    // "ShowLibraryMapScreenChoices", "HideLibraryMapScreenChoices", "CloseNameEntry".
    static void ChoiceScreenCall(const std::string& operation);

  private:
    static DialogView* Live();
    static inline StandIn* standIn_ = nullptr;
};

}  // namespace game
