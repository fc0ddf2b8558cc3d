/*
 * Puts the editor's questions on screen. Message boxes and the beep are passed on to boxes_, while
 * file and colour questions each run a modal Qt dialog that lives only for the call. Opening and
 * saving share runFileDialog and differ by the accept mode. A cancelled dialog comes back as an
 * empty optional, so callers must test the result before using it.
 */
#include "colour_editor/QtEditorPrompts.h"

#include <QColorDialog>
#include <QFileDialog>

#include "qtapp/QtPaths.h"

namespace pellaro {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

std::optional<std::filesystem::path> runFileDialog(QWidget* parent, const FileDialogOptions& options,
                                                   QFileDialog::AcceptMode mode) {
    // Qt's own dialog: its texts follow Qt's translation, and it behaves the same everywhere.
    QFileDialog dialog(parent, qs(options.title));
    // Set before the other properties, because switching the kind of dialog later could lose them.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // ExistingFile accepts only a file that is there; AnyFile lets a save name a new one.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!options.filter.empty()) dialog.setNameFilters(qtNameFilters(options.filter));
    dialog.setDefaultSuffix(qs(options.defaultSuffix));
    // Qt asks before replacing a file by default, so the question has to be switched off when the
    // caller did not request it.
    if (mode == QFileDialog::AcceptSave && !options.askOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!options.initialName.empty()) dialog.selectFile(qs(options.initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return vesk::qtapp::toPath(dialog.selectedFiles().constFirst());
}

} // namespace

// Walks the parts two at a time: "CSV|*.csv;*.txt|All|*" gives "CSV (*.csv *.txt)" and "All (*)".
QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = qs(filter).split(QLatin1Char('|'));
    QStringList filters;
    // The bound i + 1 stops at the last full pair, so a description without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

void QtEditorPrompts::beep() { boxes_.beep(); }

bool QtEditorPrompts::confirm(const std::string& text, const std::string& caption) {
    return boxes_.confirm(text, caption);
}

void QtEditorPrompts::message(vesk::MessageIcon icon, const std::string& text, const std::string& caption,
                              vesk::MessageButtons buttons) {
    boxes_.message(icon, text, caption, buttons);
}

SaveAnswer QtEditorPrompts::askYesNoCancel(const std::string& text) {
    switch (boxes_.askYesNoCancel(text)) {
    case vesk::qtapp::YesNoCancel::Yes: return SaveAnswer::Yes;
    case vesk::qtapp::YesNoCancel::No: return SaveAnswer::No;
    // Cancel shares the return after the switch, so an answer outside the three cases also counts
    // as Cancel and never as Yes or No.
    case vesk::qtapp::YesNoCancel::Cancel: break;
    }
    return SaveAnswer::Cancel;
}

std::optional<ColourValue> QtEditorPrompts::chooseColour(ColourValue initial) {
    // Qt's own colour dialog always shows the full picker with the custom colours.
    QColorDialog dialog(QColor(redOf(initial), greenOf(initial), blueOf(initial)), parent_);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Returned with all eight bits a channel; the mask is applied when a ColourPanel stores the
    // colour.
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
