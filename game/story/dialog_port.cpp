/*
 * Passes each dialogue call of the story code to whichever port is installed at that moment. The
 * port is looked up again on every call and never kept, so installing or removing one takes effect
 * from the next call. Without a port most calls are dropped silently.
 */
#include "game/story/dialog_port.h"

#include "engine/services/log.h"

namespace game {
namespace {

// Shared by the port's default TestLog and by the seam without a port, so both write the same
// line.
void LogTestLine(const std::string& parameters) {
    engine::Log::Info("TestLog printing with: " + parameters);
}

}  // namespace

void DialogPort::TestLog(const std::string& parameters) { LogTestLine(parameters); }

void DialogSeam::ToggleClickInput(bool flag) {
    if (DialogPort* port = DialogPort::Installed()) port->ToggleClickInput(flag);
}

void DialogSeam::UpdateDialog(const std::string& text) {
    if (DialogPort* port = DialogPort::Installed()) port->UpdateDialog(text);
}

void DialogSeam::UpdateDialog(const std::string& speaker, const std::string& text) {
    if (DialogPort* port = DialogPort::Installed()) port->UpdateDialog(speaker, text);
}

void DialogSeam::ShowChoices() {
    if (DialogPort* port = DialogPort::Installed()) port->ShowChoices();
}

void DialogSeam::Close() {
    if (DialogPort* port = DialogPort::Installed()) port->Close();
}

void DialogSeam::ResetState() {
    if (DialogPort* port = DialogPort::Installed()) port->ResetState();
}

void DialogSeam::FadeOut(float duration, bool clearDialog) {
    if (DialogPort* port = DialogPort::Installed()) port->FadeOut(duration, clearDialog);
}

// The callback is moved to the port, which then decides when it runs. Without a port it must still
// run, or a caller that continues from it would wait forever.
void DialogSeam::FadeIn(float duration, std::function<void()> onComplete) {
    if (DialogPort* port = DialogPort::Installed())
        port->FadeIn(duration, std::move(onComplete));
    else if (onComplete)
        onComplete();  // nothing to fade: the fade is over at once
}

void DialogSeam::TestLog(const std::string& parameters) {
    if (DialogPort* port = DialogPort::Installed())
        port->TestLog(parameters);
    else
        LogTestLine(parameters);
}

// The name is passed on unchecked; what an unknown one does is up to the installed port.
void DialogSeam::SetChoiceFlag(const std::string& field, bool value) {
    if (DialogPort* port = DialogPort::Installed()) port->SetChoiceFlag(field, value);
}

void DialogSeam::ChoiceScreenCall(const std::string& operation) {
    if (DialogPort* port = DialogPort::Installed()) port->ChoiceScreenCall(operation);
}

}  // namespace game
