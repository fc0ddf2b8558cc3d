/*
 * Builds the pages' common widgets and layouts with one look. Widgets and the page layout belong
 * to the Qt parent passed in; the button row alone starts without an owner.
 */
#include "ui/PageParts.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace vesk::ui {

QLabel* makeLabel(QWidget* parent, const char* objectName, const QString& text, bool bold,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAlignment(alignment);
    label->setWordWrap(true);
    // font() hands out a copy, so the bold face takes effect only through setFont.
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QFrame* whitePanel(QWidget* parent, const QList<QLabel*>& labels) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without this a child frame would not paint its Window colour, and the page would show
    // through.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    // Text is fixed to black along with the white, so a dark desktop theme cannot leave white on
    // white.
    palette.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(palette);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    for (QLabel* label : labels) {
        label->setParent(panel);
        layout->addWidget(label);
    }
    return panel;
}

QLineEdit* makePathBox(QWidget* parent, const char* objectName) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette palette = box->palette();
    // Base is the colour behind the text; borrowing the theme's Button colour greys the box
    // without disabling it.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* objectName, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    // Enter on the focused button presses it, as Space does. (Outside a dialog that is all an
    // auto-default button does; the pages are no dialogs.)
    button->setAutoDefault(true);
    return button;
}

// The leading stretch takes the spare width. The row has no parent, so the caller must add it to a
// layout, which then owns it and places the buttons.
QBoxLayout* bottomButtons(QPushButton* next, QPushButton* back) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(back);
    row->addWidget(next);
    return row;
}

QVBoxLayout* pageLayout(QWidget* page) {
    // Passing the page installs the layout on it, so call this once per page.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    return layout;
}

} // namespace vesk::ui
