#pragma once
// The wizard under test: a frame on a temporary work tree, prompts answered from a script
// and a file dialog that returns a chosen path. Helpers click as a user would, find a page
// by its class and run the sample conversion that the check list wizards build on.
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "ui/FileChooser.h"
#include "ui/Window_MainForm.h"

class QAbstractButton;
class QApplication;

namespace vesk::test {

// The tests' one application (offscreen unless told otherwise), named as vesk names itself.
QApplication& application();

// Answers the file dialog with `answer` and records how it was asked.
class ChosenFile : public ui::FileChooser {
public:
    QString openFile(QWidget*, const QString& title, const QStringList& filters) override {
        titles.push_back(title);
        lastFilters = filters;
        return answer;
    }
    QString answer;
    QStringList titles;
    QStringList lastFilters;
};

class WizardTest : public ::testing::Test {
protected:
    WizardTest();
    ~WizardTest() override;

    // The frame's page of class P.
    template <class P>
    P* page() const {
        return frame->findChild<P*>();
    }
    // Clicks a button the user can see and press: fails when it is hidden or disabled.
    static void click(QAbstractButton* button);
    static QString qs(const fs::path& p) { return QString::fromStdString(p.string()); }
    // The system's path separator, which ends the folders the run's question names.
    static std::string sep() { return std::string(1, static_cast<char>(fs::path::preferred_separator)); }
    static fs::path sample() { return sourceDir() / "samples" / "catalog"; }
    // The sample converted into dest/VESK_DS (data only) with the frame's work tree
    // (program/DATA), as an earlier run of the catalog wizard leaves it.
    void convertSample(const fs::path& dest);

    TempDir program;
    TempDir dest;
    ScriptedPrompts prompts;
    ChosenFile files;
    ui::TMainForm* frame = nullptr;
};

} // namespace vesk::test
