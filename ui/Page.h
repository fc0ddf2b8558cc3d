#pragma once
// A page of the frame. It fills the frame, its window caption is empty, and it reaches the
// rest of the program only through the wizard flow: pages never name each other.
#include <filesystem>

#include <QWidget>

namespace vesk::ui {

class WizardFlow;
struct WizardChoices;

class Page : public QWidget {
    Q_OBJECT
public:
    // objectName: the page's name (MainMenu, MakeData01, ...).
    Page(WizardFlow& flow, const char* objectName);

    // The wizard moves forward onto this page, which is shown next. A page that starts
    // afresh on each such visit empties its boxes here.
    virtual void enteredForward() {}

    // Adds what the user chose on this page to the choices gathered so far.
    virtual void gather(WizardChoices& choices) const;

    // A conversion starts (true) or has ended (false).
    virtual void conversionRunning(bool) {}
    // A conversion ran to its end without error and wrote the card's tree `card`.
    virtual void conversionDone(const std::filesystem::path& /*card*/) {}

protected:
    WizardFlow& flow_;
};

} // namespace vesk::ui
