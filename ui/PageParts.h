#pragma once
// Building blocks shared by the pages: labels, white explanatory panels, the read-only
// folder box, the buttons at the bottom, and the path of a chosen folder.

#include <QList>
#include <QString>

class QBoxLayout;
class QVBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vesk::ui {

// A label named objectName (Label1, ...), optionally bold, with the given alignment. Long
// texts wrap rather than widen the fixed-size frame.
QLabel* makeLabel(QWidget* parent, const char* objectName, const QString& text, bool bold = false,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// A white panel with a lowered border holding the labels top to bottom.
QFrame* whitePanel(QWidget* parent, const QList<QLabel*>& labels);

// The folder or file box: read-only, greyed, skipped by the Tab key.
QLineEdit* makePathBox(QWidget* parent, const char* objectName = "Edit1");

// A push button; with the focus, Enter and Space press it.
QPushButton* makeButton(QWidget* parent, const char* objectName, const QString& text);

// The back and next buttons side by side at the bottom right.
QBoxLayout* bottomButtons(QPushButton* next, QPushButton* back);

// The top-to-bottom layout of a page, with narrow margins: the frame is small.
QVBoxLayout* pageLayout(QWidget* page);

} // namespace vesk::ui
