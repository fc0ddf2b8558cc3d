#pragma once
// The open-file dialog behind a small interface, so that tests can answer it.
#include <QString>
#include <QStringList>

class QWidget;

namespace vesk::ui {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // A modal dialog to pick an existing file. filters: "label (patterns)" each; the first
    // is selected. Returns the chosen file's full path, or an empty text when cancelled.
    virtual QString openFile(QWidget* parent, const QString& title, const QStringList& filters) = 0;
};

class QtFileChooser : public FileChooser {
public:
    QString openFile(QWidget* parent, const QString& title, const QStringList& filters) override;
};

} // namespace vesk::ui
