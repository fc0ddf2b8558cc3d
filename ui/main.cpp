// vesk: the wizard that converts a catalog for the handheld and exchanges check lists.
#include <QApplication>

#include "cardformat/WorkTree.h"
#include "qtapp/JapaneseApplication.h"
#include "qtapp/QtPaths.h"
#include "qtapp/QtPrompts.h"
#include "ui/FileChooser.h"
#include "ui/Window_MainForm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vesk::qtapp::startJapaneseApplication(app, QStringLiteral("Quillmoth RizaVedav"));

    vesk::qtapp::QtPrompts prompts;
    vesk::ui::QtFileChooser files;
    // The work tree: DATA/ beside the executable, or the user's own for an installed copy
    // (defaultWorkTree chooses).
    vesk::ui::TMainForm frame(vesk::defaultWorkTree(vesk::qtapp::toPath(QCoreApplication::applicationDirPath())),
                              prompts, files);
    prompts.setParent(&frame);
    // SIGTERM, SIGINT and SIGHUP stop a run at its next file boundary, or close an idle
    // window; vesk then exits with 128 + the signal, as vesk-cli does.
    frame.watchStopSignals();
    frame.show();
    return QApplication::exec();
}
