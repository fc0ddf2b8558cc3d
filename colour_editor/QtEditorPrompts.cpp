#include "colour_editor/QtEditorPrompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace pellaro {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QString captionOr(const std::string& caption) {
    return caption.empty() ? QCoreApplication::applicationName() : qs(caption);
}

// Message texts join their lines with CR LF; a label wants LF alone.
QString displayText(const std::string& text) {
    QString t = qs(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

// The text goes into the box; a long one is shortened there and shown whole in the details.
void setBoxText(QMessageBox& box, const std::string& text) {
    const vesk::BoxText t = vesk::boxText(text);
    box.setText(displayText(t.shown));
    if (!t.details.empty()) box.setDetailedText(displayText(t.details));
}

std::filesystem::path toPath(const QString& name) {
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

std::optional<std::filesystem::path> runFileDialog(QWidget* parent, const FileDialogOptions& options,
                                                   QFileDialog::AcceptMode mode) {
    // Qt's own dialog: its texts follow Qt's translation, and it behaves the same everywhere.
    QFileDialog dialog(parent, qs(options.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!options.filter.empty()) dialog.setNameFilters(qtNameFilters(options.filter));
    dialog.setDefaultSuffix(qs(options.defaultSuffix));
    if (mode == QFileDialog::AcceptSave && !options.askOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!options.initialName.empty()) dialog.selectFile(qs(options.initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return toPath(dialog.selectedFiles().constFirst());
}

} // namespace

QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = qs(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

void QtEditorPrompts::beep() { QApplication::beep(); }

bool QtEditorPrompts::confirm(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, captionOr(caption), {}, QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    setBoxText(box, text);
    return box.exec() == QMessageBox::Yes;
}

void QtEditorPrompts::message(vesk::MessageIcon icon, const std::string& text, const std::string& caption,
                              vesk::MessageButtons buttons) {
    QMessageBox::Icon qicon = QMessageBox::Information;
    switch (icon) {
    case vesk::MessageIcon::Information: qicon = QMessageBox::Information; break;
    case vesk::MessageIcon::Warning: qicon = QMessageBox::Warning; break;
    case vesk::MessageIcon::Error: qicon = QMessageBox::Critical; break;
    case vesk::MessageIcon::Question: qicon = QMessageBox::Question; break;
    }
    QMessageBox::StandardButtons qbuttons = QMessageBox::Ok;
    switch (buttons) {
    case vesk::MessageButtons::Ok: qbuttons = QMessageBox::Ok; break;
    case vesk::MessageButtons::YesNo: qbuttons = QMessageBox::Yes | QMessageBox::No; break;
    case vesk::MessageButtons::Abort: qbuttons = QMessageBox::Abort; break;
    }
    QMessageBox box(qicon, captionOr(caption), {}, qbuttons, parent_);
    setBoxText(box, text);
    box.exec();
}

SaveAnswer QtEditorPrompts::askYesNoCancel(const std::string& text) {
    QMessageBox box(QMessageBox::Question, captionOr({}), {},
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    setBoxText(box, text);
    switch (box.exec()) {
    case QMessageBox::Yes: return SaveAnswer::Yes;
    case QMessageBox::No: return SaveAnswer::No;
    default: return SaveAnswer::Cancel;
    }
}

std::optional<ColourValue> QtEditorPrompts::chooseColour(ColourValue initial) {
    // Qt's own colour dialog always shows the full picker with the custom colours.
    QColorDialog dialog(QColor(redOf(initial), greenOf(initial), blueOf(initial)), parent_);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QColor c = dialog.selectedColor();
    return colourOf(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                    static_cast<std::uint8_t>(c.blue()));
}

std::optional<std::filesystem::path> QtEditorPrompts::openFile(const FileDialogOptions& options) {
    return runFileDialog(parent_, options, QFileDialog::AcceptOpen);
}

std::optional<std::filesystem::path> QtEditorPrompts::saveFile(const FileDialogOptions& options) {
    return runFileDialog(parent_, options, QFileDialog::AcceptSave);
}

} // namespace pellaro
