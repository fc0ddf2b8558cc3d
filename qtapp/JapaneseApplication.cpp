/*
 * Names the application, makes Japanese the default locale and then loads and installs Qt's own
 * translation.
 */
#include "qtapp/JapaneseApplication.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vesk::qtapp {

QTranslator* installJapaneseQtTexts(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // app already owns the translator, but would keep a failed one until its own end; deleting
        // it detaches it from app.
        delete translator;
        return nullptr;
    }
    return translator;
}

QTranslator* startJapaneseApplication(QCoreApplication& app, const QString& name) {
    QCoreApplication::setApplicationName(name);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));  // dates in the file dialogs
    return installJapaneseQtTexts(app);
}

} // namespace vesk::qtapp
