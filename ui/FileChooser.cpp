#include "ui/FileChooser.h"

#include <QFileDialog>

namespace vesk::ui {

QString QtFileChooser::openFile(QWidget* parent, const QString& title, const QStringList& filters) {
    return QFileDialog::getOpenFileName(parent, title, QString(), filters.join(QStringLiteral(";;")));
}

} // namespace vesk::ui
