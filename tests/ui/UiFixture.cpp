/*
 * Sets up the one QApplication before any form is built, then gives each test its own shown main
 * form on a temporary work tree.
 */
#include "tests/ui/UiFixture.h"

#include <QAbstractButton>
#include <QApplication>

#include "catalog/ConversionRun.h"

namespace vesk::test {

QApplication& application() {
    // Qt picks its platform when the application is constructed, so this comes first; a value
    // already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps referring to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    // Kept until the process ends: destroying it among the static objects at exit crashes.
    static QApplication* app = new QApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmoth RizaVedav"));
    return *app;
}

WizardTest::WizardTest() {
    application();
    frame = new ui::TMainForm(WorkTree(program / "DATA"), prompts, files);
    frame->show();
}

// This body runs before the members are destroyed, so the frame goes while prompts and files still
// exist.
WizardTest::~WizardTest() { delete frame; }

void WizardTest::click(QAbstractButton* button) {
    ASSERT_TRUE(button->isVisible()) << button->text().toStdString() << " is not on the page in front";
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString() << " is disabled";
    button->click();
}

void WizardTest::convertSample(const fs::path& dest) {
    RecordingStatus status;
    ScriptedPrompts yes;
    ConversionRun run(WorkTree(program / "DATA"), status, yes, ErrorStyle::Console);
    ASSERT_TRUE(run.Run({sample(), dest, ConversionType::DataOnly}).done());
}

} // namespace vesk::test
