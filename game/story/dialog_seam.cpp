#include "game/story/dialog_seam.h"

#include "engine/services/log.h"

// The dialogue box is built in its own module; until its header is in the tree every call goes
// to the stand-in. Once it is, the calls go to DialogView::Instance() whenever one is live and
// no stand-in is installed.
#if __has_include("game/dialogue/dialog_view.h")
#include "game/dialogue/dialog_view.h"
// Defined as 0 or 1 in both branches, so the tests below use #if and not #ifdef.
#define NIGHTCAR_HAS_DIALOG_VIEW 1
#else
#define NIGHTCAR_HAS_DIALOG_VIEW 0
#endif

namespace game {

namespace {

}  // namespace

#if NIGHTCAR_HAS_DIALOG_VIEW
// An installed stand-in takes the calls even when the scene has a box (tests of the spine that
// run the shipped scene).
DialogView* DialogSeam::Live() {
    return standIn_ ? nullptr : DialogView::Instance();
}
#endif

void DialogSeam::SetStandIn(StandIn* standIn) {
    standIn_ = standIn;
}

bool DialogSeam::HasDialogView() {
#if NIGHTCAR_HAS_DIALOG_VIEW
    return Live() != nullptr;
#else
    return false;
#endif
}

#if NIGHTCAR_HAS_DIALOG_VIEW
// The return leaves the method that uses the macro, so it fits only functions returning void, and
// the code after it runs only when no view took the call. Live is asked once per use, and the same
// pointer is tested and called.
#define NIGHTCAR_TO_VIEW(call)       \
    if (DialogView* view = Live()) { \
        view->call;                  \
        return;                      \
    }
#else
#define NIGHTCAR_TO_VIEW(call)
#endif

void DialogSeam::ToggleClickInput(bool flag) {
    NIGHTCAR_TO_VIEW(ToggleClickInput(flag));
    if (standIn_) standIn_->ToggleClickInput(flag);
}

void DialogSeam::UpdateDialog(const std::string& text) {
    NIGHTCAR_TO_VIEW(UpdateDialog(text));
    if (standIn_) standIn_->UpdateDialog(text);
}

void DialogSeam::UpdateDialog(const std::string& speaker, const std::string& text) {
    NIGHTCAR_TO_VIEW(UpdateDialog(speaker, text));
    if (standIn_) standIn_->UpdateDialog(speaker, text);
}

void DialogSeam::ShowChoices() {
    NIGHTCAR_TO_VIEW(ShowChoices());
    if (standIn_) standIn_->ShowChoices();
}

void DialogSeam::Close() {
    NIGHTCAR_TO_VIEW(Close());
    if (standIn_) standIn_->Close();
}

void DialogSeam::ResetState() {
    NIGHTCAR_TO_VIEW(ResetState());
    if (standIn_) standIn_->ResetState();
}

void DialogSeam::FadeOut(float duration, bool clearDialog) {
    NIGHTCAR_TO_VIEW(FadeOut(duration, clearDialog));
    if (standIn_) standIn_->FadeOut(duration, clearDialog);
}

void DialogSeam::FadeIn(float duration, std::function<void()> onComplete) {
    // The callback is moved only inside the branch that returns, so it is still intact for the
    // lines below when no view is live.
    NIGHTCAR_TO_VIEW(FadeIn(duration, std::move(onComplete)));
    if (standIn_) {
        standIn_->FadeIn(duration, std::move(onComplete));
    } else if (onComplete) {
        onComplete();  // nothing to fade: the fade is over at once
    }
}

void DialogSeam::TestLog(const std::string& parameters) {
    NIGHTCAR_TO_VIEW(TestLog(parameters));
    engine::Log::Info("TestLog printing with: " + parameters);
}

void DialogSeam::SetChoiceFlag(const std::string& field, bool value) {
#if NIGHTCAR_HAS_DIALOG_VIEW
    if (DialogView* view = Live()) {
        if (field == "awaitingTooManyChoices")
            view->awaitingTooManyChoices = value;
        else if (field == "isShowingBespokeChoices")
            view->isShowingBespokeChoices = value;
        else if (field == "awaitingWhoDunnitChoices")
            view->awaitingWhoDunnitChoices = value;
        else if (field == "awaitingArcadeChoices")
            view->awaitingArcadeChoices = value;
        else if (field == "awaitingLibraryChoices")
            view->awaitingLibraryChoices = value;
        else if (field == "awaitingNameEntry")
            view->awaitingNameEntry = value;
        else
            engine::Log::Error("DialogSeam: no choice flag named \"" + field + "\"");
        return;
    }
#endif
    if (standIn_) standIn_->SetChoiceFlag(field, value);
}

void DialogSeam::ChoiceScreenCall(const std::string& operation) {
#if NIGHTCAR_HAS_DIALOG_VIEW
    // Works like SetChoiceFlag, but each name selects a method of the view. The return also
    // follows an unknown name, so a live view ends the call in every case.
    if (DialogView* view = Live()) {
        if (operation == "HideWhoDunnitScreenChoices")
            view->HideWhoDunnitScreenChoices();
        else if (operation == "HideArcadeScreenChoices")
            view->HideArcadeScreenChoices();
        else if (operation == "ShowLibraryMapScreenChoices")
            view->ShowLibraryMapScreenChoices();
        else if (operation == "HideLibraryMapScreenChoices")
            view->HideLibraryMapScreenChoices();
        else if (operation == "CloseNameEntry")
            view->CloseNameEntry();
        else
            engine::Log::Error("DialogSeam: no choice-screen operation \"" + operation + "\"");
        return;
    }
#endif
    if (standIn_) standIn_->ChoiceScreenCall(operation);
}

}  // namespace game
