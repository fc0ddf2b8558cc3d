// vesk: the wizard that converts a catalog for the handheld and exchanges check lists.
#include <QApplication>

#include "common/WorkTree.h"
#include "ui/FileChooser.h"
#include "ui/PageParts.h"
#include "ui/QtPrompts.h"
#include "ui/Window_MainForm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmoth RizaVedav"));

    vesk::ui::QtPrompts prompts;
    vesk::ui::QtFileChooser files;
    // The work tree is DATA/ beside the executable.
    vesk::ui::TMainForm frame(vesk::defaultWorkTree(vesk::ui::toPath(QCoreApplication::applicationDirPath())),
                              prompts, files);
    prompts.setParent(&frame);
    frame.show();
    return QApplication::exec();
}
