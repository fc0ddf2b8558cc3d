/*
 * Shows questions and messages as Qt message boxes and turns the button pressed into a plain
 * answer. Each call builds its box on the stack without text, lets setBoxText fill it in, and
 * blocks in exec() until the user closes it. The parent is held in a QPointer, so once that window
 * is destroyed the next box simply has none.
 */
#include "qtapp/QtPrompts.h"

#include <QApplication>
#include <QMessageBox>

namespace vesk::qtapp {

namespace {

// Message texts use CR LF line breaks; a label wants LF alone.
QString labelText(const std::string& text) {
    QString t = QString::fromStdString(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

// An empty caption becomes the application name, so the name has to be set before the first box is
// shown.
QString boxCaption(const std::string& caption) {
    return caption.empty() ? QCoreApplication::applicationName() : QString::fromStdString(caption);
}

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    // Reached by a value that no case names.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::Abort: return QMessageBox::Abort;
    }
    return QMessageBox::Ok;
}

// The text goes into the box; a long one is shortened there and shown whole in the details.
void setBoxText(QMessageBox& box, const std::string& text) {
    const BoxText t = boxText(text);
    box.setText(labelText(t.shown));
    if (!t.details.empty()) box.setDetailedText(labelText(t.details));
}

} // namespace

void QtPrompts::beep() { QApplication::beep(); }

bool QtPrompts::confirm(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, boxCaption(caption), {}, QMessageBox::Yes | QMessageBox::No, parent_);
    setBoxText(box, text);
    box.setDefaultButton(QMessageBox::Yes);
    // Esc counts as No, since Qt takes a box's single No button for it; so it gives false.
    return box.exec() == QMessageBox::Yes;
}

void QtPrompts::message(MessageIcon icon, const std::string& text, const std::string& caption,
                        MessageButtons buttons) {
    QMessageBox box(boxIcon(icon), boxCaption(caption), {}, boxButtons(buttons), parent_);
    setBoxText(box, text);
    // The button pressed is not passed on, even for YesNo; a caller that needs the answer uses
    // confirm or askYesNoCancel.
    box.exec();
}

YesNoCancel QtPrompts::askYesNoCancel(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, boxCaption(caption), {},
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    setBoxText(box, text);
    switch (box.exec()) {
    case QMessageBox::Yes: return YesNoCancel::Yes;
    case QMessageBox::No: return YesNoCancel::No;
    // Cancel and Esc both end here.
    default: return YesNoCancel::Cancel;
    }
}

} // namespace vesk::qtapp
