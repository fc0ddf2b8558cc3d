#pragma once
// The start of a Qt program whose every own text is Japanese: its name, and Qt's own texts
// (message box buttons, file and colour dialogs) in Japanese whatever the user's locale.
#include <QString>

class QCoreApplication;
class QTranslator;

namespace vesk::qtapp {

// Installs Qt's Japanese translation (qtbase_ja.qm from Qt's translations folder) into app,
// which owns it. Returns it, or nullptr when it is not installed (Qt's texts stay English).
QTranslator* installJapaneseQtTexts(QCoreApplication& app);

// What main() does first: sets the application name (shown by the task bar and by message
// boxes without a caption of their own), makes Japanese the default locale (the dates the
// file dialogs show) and installs Qt's Japanese texts. No display name is
// set: Qt would append it to every window title the system shows. Returns the translation
// as installJapaneseQtTexts does.
QTranslator* startJapaneseApplication(QCoreApplication& app, const QString& name);

} // namespace vesk::qtapp
