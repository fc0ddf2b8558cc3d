#include "ui/FileChooser.h"

#include <QFileDialog>

namespace vesk::ui {

QString QtFileChooser::openFile(QWidget* parent, const QString& title, const QStringList& filters) {
    // Qt's own dialog: its texts follow Qt's translation, and it behaves the same everywhere.
    return QFileDialog::getOpenFileName(parent, title, QString(), filters.join(QStringLiteral(";;")), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

} // namespace vesk::ui
