/*
 * Runs the colour editor window, from building its rows to loading a check list, saving the colour
 * file and guarding the close. The panels hold the current colours, and each action reads or
 * writes them directly. kept_ holds the set as it was at the start or at the last successful save.
 * Clicks reach editBack or editText through one slot per button, and both the save button and the
 * question on closing go through saveColourFile.
 */
#include "colour_editor/Unit1.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "colour_editor/ColorLines.h"
#include "colour_editor/ColourFile.h"
#include "colour_editor/ColourPanel.h"
#include "common/ErrorText.h"
#include "common/AtomicFiles.h"

namespace pellaro {

namespace {

// The "変更" buttons of colours 1..9: back colour, text colour.
constexpr int kBackButton[kCheckColourCount] = {3, 5, 7, 9, 12, 14, 16, 18, 20};
// Indexed like kBackButton. Together the two tables use the numbers 3 to 21 except 10, which
// belongs to the button that restores the defaults.
constexpr int kTextButton[kCheckColourCount] = {4, 6, 8, 11, 13, 15, 17, 19, 21};

// Client area of the fixed-size window.
constexpr int kClientWidth = 409;
constexpr int kClientHeight = 266;

// Row geometry inside the group box; colours 1-5 in the left column, 6-9 in the right.
constexpr int kColumnX[2] = {10, 204};
constexpr int kHeadingY = 20;
constexpr int kFirstRowY = 38;
// The fifth row starts at 38 + 4 * 32 = 166 and ends at 192, inside the group box height of 212.
constexpr int kRowPitch = 32;
constexpr int kRowHeight = 26;

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// The parent widget owns the new button and deletes it, so callers may drop the pointer.
QPushButton* makeButton(QWidget* parent, int number, const char* caption, const QRect& geometry) {
    auto* b = new QPushButton(qs(caption), parent);
    b->setObjectName(QStringLiteral("Button%1").arg(number));
    b->setGeometry(geometry);
    return b;
}

QLabel* makeLabel(QWidget* parent, const char* caption, const QRect& geometry,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(qs(caption), parent);
    l->setGeometry(geometry);
    l->setAlignment(align);
    return l;
}

// Lines joined by CR LF, as message texts are written.
const char* const kSavedMessage =
    "\" vesk_chk.col \"が指定された場所に作成されました。\r\n"
    "\r\n"
    "作成されたファイルを記憶メディアの\r\n"
    "\" VESK_DS \"フォルダ内の \" SYSTEM \"フォルダへ\r\n"
    "コピーしてください。";

} // namespace

TForm1::TForm1(EditorPrompts& prompts, QWidget* parent) : QWidget(parent), prompts_(prompts) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qs(kEditorTitle));
    // Single border with system menu and minimise button; no maximise, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    // The order matters: FormCreate writes to the panels that buildWindow creates.
    buildWindow();
    FormCreate();
}

void TForm1::buildWindow() {
    auto* group = new QGroupBox(qs("チェックカラーの編集"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(8, 6, 393, 212);

    using Handler = void (TForm1::*)();
    // Each handler must match the button number at the same index of kBackButton. Index 4, for
    // example, is Button12 and Button12Click, which edits colour 5. A shifted entry would still
    // compile but change another row's colour.
    static constexpr Handler backHandlers[kCheckColourCount] = {
        &TForm1::Button3Click,  &TForm1::Button5Click,  &TForm1::Button7Click,
        &TForm1::Button9Click,  &TForm1::Button12Click, &TForm1::Button14Click,
        &TForm1::Button16Click, &TForm1::Button18Click, &TForm1::Button20Click};
    static constexpr Handler textHandlers[kCheckColourCount] = {
        &TForm1::Button4Click,  &TForm1::Button6Click,  &TForm1::Button8Click,
        &TForm1::Button11Click, &TForm1::Button13Click, &TForm1::Button15Click,
        &TForm1::Button17Click, &TForm1::Button19Click, &TForm1::Button21Click};

    for (int column = 0; column < 2; ++column) {
        const int x = kColumnX[column];
        makeLabel(group, "バック", QRect(x + 100, kHeadingY, 40, 16), Qt::AlignCenter);
        makeLabel(group, "文字", QRect(x + 140, kHeadingY, 40, 16), Qt::AlignCenter);
    }

    for (int i = 0; i < kCheckColourCount; ++i) {
        const int n = i + 1;
        const int x = kColumnX[i < 5 ? 0 : 1];
        // The row count starts again at the top of the right column: i = 6 (colour 7) gives x =
        // 204 and y = 38 + 32 * 1 = 70.
        const int y = kFirstRowY + kRowPitch * (i < 5 ? i : i - 5);
        QLabel* label = makeLabel(group, "", QRect(x, y, 30, kRowHeight));
        label->setText(qs("色") + QString::number(n));
        label->setObjectName(QStringLiteral("Label%1").arg(n));

        auto* panel = new ColourPanel(group);
        panel->setObjectName(QStringLiteral("Panel%1").arg(n));
        panel->setGeometry(x + 30, y, 66, kRowHeight);
        panels_[i] = panel;

        QPushButton* back = makeButton(group, kBackButton[i], "変更", QRect(x + 101, y, 38, kRowHeight));
        QPushButton* text = makeButton(group, kTextButton[i], "変更", QRect(x + 141, y, 38, kRowHeight));
        // Eighteen buttons read "変更": a screen reader names each by its row and column.
        back->setAccessibleName(label->text() + qs(" バック 変更"));
        text->setAccessibleName(label->text() + qs(" 文字 変更"));
        panel->setAccessibleName(label->text());
        connect(back, &QPushButton::clicked, this, backHandlers[i]);
        connect(text, &QPushButton::clicked, this, textHandlers[i]);
    }

    // The right column has only four colours, so its free fifth row, at y = 166, takes the two
    // lines of the note.
    const int noteY = kFirstRowY + kRowPitch * 4;
    makeLabel(group, "PCとDSでは色が違って", QRect(kColumnX[1] + 10, noteY - 3, 170, 16));
    makeLabel(group, "見える場合があります", QRect(kColumnX[1] + 10, noteY + 13, 170, 16));

    connect(makeButton(this, 10, "標準設定に戻す", QRect(8, 226, 129, 32)), &QPushButton::clicked, this,
            &TForm1::Button10Click);
    connect(makeButton(this, 1, "チェックリスト読込", QRect(140, 226, 129, 32)), &QPushButton::clicked, this,
            &TForm1::Button1Click);
    connect(makeButton(this, 2, "データ変換", QRect(272, 226, 129, 32)), &QPushButton::clicked, this,
            &TForm1::Button2Click);
}

// Reads the set back from the panels. Their setters mask every colour, so the set that is kept or
// saved holds masked values.
CheckColourSet TForm1::colours() const {
    CheckColourSet set;
    for (int i = 0; i < kCheckColourCount; ++i) set[i] = CheckColour{panels_[i]->backColour(), panels_[i]->textColour()};
    return set;
}

// Loads the defaults first and then takes kept_ from the panels, so that a new window starts with
// both equal.
void TForm1::FormCreate() {
    Button10Click();
    kept_ = colours();
}

// Serves both as the first fill and as the button's action. It leaves kept_ alone, which still
// describes the last saved set when the user goes back to the defaults.
void TForm1::Button10Click() {
    const CheckColourSet defaults = defaultCheckColours();
    for (int i = 0; i < kCheckColourCount; ++i) {
        panels_[i]->setBackColour(defaults[i].back);
        panels_[i]->setTextColour(defaults[i].text);
    }
}

// Changes back colours only, since a COLOR line carries no text colour; entries the list does not
// name keep their colour. The beep marks a completed read, even of a list without COLOR lines.
void TForm1::Button1Click() {
    FileDialogOptions options;
    options.title = "チェックリストファイルを開く";
    options.filter = "CSVﾌｧｲﾙ (.csv)|*.csv";
    options.defaultSuffix = "csv";
    const auto path = prompts_.openFile(options);
    if (!path) return;
    try {
        const std::string content = vesk::readFile(*path);
        // parseColorLine lets through only entries 1 to 9, so the index stays within 0 to 8. When
        // an entry appears twice, the later line wins.
        readColorLines(content, [this](const ColorLine& line) { panels_[line.entry - 1]->setBackColour(line.back); });
    } catch (const std::exception& e) {
        // Colours taken from lines before the failure keep their new values.
        showError(e);
        return;
    }
    prompts_.beep();
}

void TForm1::Button2Click() { saveColourFile(); }

// Returns true only once the file is written. A cancelled dialog and a failed write both give
// false, which closeEvent relies on.
bool TForm1::saveColourFile() {
    FileDialogOptions options;
    options.title = "VESK-DS用チェックカラーデータの保存";
    options.defaultSuffix = "col";
    options.initialName = std::string(kColourFileName);
    options.askOverwrite = true;
    const auto path = prompts_.saveFile(options);
    if (!path) return false;
    // One snapshot feeds both the file and kept_, so kept_ is exactly what was written.
    const CheckColourSet saved = colours();
    try {
        vesk::saveAtomic(vesk::realDisk(), *path, buildColourFile(saved));
    } catch (const std::exception& e) {
        showError(e);
        return false;
    }
    // Reached only after a successful write. Setting it earlier would make colours that never
    // reached the disk pass for saved.
    kept_ = saved;
    prompts_.beep();
    prompts_.message(vesk::MessageIcon::Information, kSavedMessage);
    return true;
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!modified()) {
        event->accept();
        return;
    }
    switch (prompts_.askYesNoCancel("変更を保存しますか？")) {
    case SaveAnswer::Yes:
        // A save that was cancelled or failed keeps the window open, so the edits are not lost.
        if (saveColourFile()) event->accept();
        else event->ignore();
        break;
    case SaveAnswer::No: event->accept(); break;
    case SaveAnswer::Cancel: event->ignore(); break;
    }
}

// n is the colour number, 1 to 9, while panels_ counts from 0. Cancelling leaves the panel as it
// is. The setter masks the choice, so picking 0xFFFFFF stores 0xF8F8F8.
void TForm1::editBack(int n) {
    ColourPanel* p = panels_[n - 1];
    if (const auto chosen = prompts_.chooseColour(masked(p->backColour()))) p->setBackColour(*chosen);
}

void TForm1::editText(int n) {
    ColourPanel* p = panels_[n - 1];
    if (const auto chosen = prompts_.chooseColour(masked(p->textColour()))) p->setTextColour(*chosen);
}

// Shows the failure and returns, so the window stays usable after a bad check list or a failed
// save.
void TForm1::showError(const std::exception& e) {
    prompts_.message(vesk::MessageIcon::Error, vesk::errorText(e, vesk::ErrorStyle::Window));
}

// Each slot fixes the colour number for its button. Up to Button9 the odd numbers edit back
// colours; because 10 is taken, from Button11 on the even ones do: Button11 is the text of colour
// 4 and Button12 the back of colour 5.
void TForm1::Button3Click() { editBack(1); }
void TForm1::Button4Click() { editText(1); }
void TForm1::Button5Click() { editBack(2); }
void TForm1::Button6Click() { editText(2); }
void TForm1::Button7Click() { editBack(3); }
void TForm1::Button8Click() { editText(3); }
void TForm1::Button9Click() { editBack(4); }
void TForm1::Button11Click() { editText(4); }
void TForm1::Button12Click() { editBack(5); }
void TForm1::Button13Click() { editText(5); }
void TForm1::Button14Click() { editBack(6); }
void TForm1::Button15Click() { editText(6); }
void TForm1::Button16Click() { editBack(7); }
void TForm1::Button17Click() { editText(7); }
void TForm1::Button18Click() { editBack(8); }
void TForm1::Button19Click() { editText(8); }
void TForm1::Button20Click() { editBack(9); }
void TForm1::Button21Click() { editText(9); }

} // namespace pellaro
