// pellaro: edits the handheld's nine check colours and writes vesk_chk.col.
#include <QApplication>

#include "colour_editor/QtEditorPrompts.h"
#include "colour_editor/Unit1.h"
#include "qtapp/JapaneseApplication.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vesk::qtapp::startJapaneseApplication(app, QString::fromUtf8(pellaro::kEditorTitle));

    pellaro::QtEditorPrompts prompts;
    pellaro::TForm1 form(prompts);
    prompts.setParentWidget(&form);
    form.show();
    return app.exec();
}
