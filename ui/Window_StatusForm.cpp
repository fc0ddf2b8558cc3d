#include "ui/Window_StatusForm.h"

#include <algorithm>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/CardViewer.h"
#include "ui/PageParts.h"
#include "ui/PumpStatus.h"
#include "ui/WizardFlow.h"

namespace vesk::ui {

TStatusForm::TStatusForm(WizardFlow& flow) : Page(flow, "StatusForm") {
    Label1 = makeLabel(this, "Label1", QStringLiteral("データ変換中です。"), false, Qt::AlignCenter);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::ClickFocus);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setAccessibleName(QStringLiteral("ログ"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAccessibleName(QStringLiteral("進行状況"));
    Button1 = makeButton(this, "Button1", QStringLiteral("戻る"));
    Button1->setEnabled(false);
    Button2 = makeButton(this, "Button2", QStringLiteral("中止"));
    Button2->setEnabled(false);
    Button3 = makeButton(this, "Button3", QStringLiteral("カードを見る"));
    Button3->setEnabled(false);

    auto* layout = pageLayout(this);
    layout->addWidget(whitePanel(this, {Label1}));
    layout->addWidget(Memo1, 1);
    layout->addWidget(ProgressBar1);
    auto* row = new QHBoxLayout;
    row->addWidget(Button3);
    row->addStretch(1);
    row->addWidget(Button2);
    row->addWidget(Button1);
    layout->addLayout(row);

    // The bar would repaint itself at every visible change of its value, and a run moves it
    // once per circle or hall space. Its value changes at once, but it is painted at most
    // every 20 ms, at the event pump.
    barPaint_ = new QTimer(this);
    barPaint_->setSingleShot(true);
    barPaint_->setInterval(20);
    connect(barPaint_, &QTimer::timeout, ProgressBar1, qOverload<>(&QWidget::update));

    updateBar();
    connect(Button1, &QPushButton::clicked, this, &TStatusForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TStatusForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TStatusForm::Button3Click);
}

void TStatusForm::caption(const std::string& text) { Label1->setText(QString::fromStdString(text)); }

void TStatusForm::clearLog() { Memo1->clear(); }

void TStatusForm::log(const std::string& line) { Memo1->appendPlainText(QString::fromStdString(line)); }

void TStatusForm::progressRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    text_.clear();
    updateBar();
}

void TStatusForm::progressText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateBar();
}

void TStatusForm::progressPosition(int position) {
    position_ = position;
    updateBar();
}

void TStatusForm::updateBar() {
    ProgressBar1->setAttribute(Qt::WA_UpdatesDisabled, true);  // no painting inside setValue
    // The bar ignores values outside its range and shows a busy indicator for an empty
    // range, so such cases are mapped onto a range of 0..1.
    if (maximum_ <= minimum_) {
        ProgressBar1->setRange(0, 1);
        ProgressBar1->setValue(maximum_ == minimum_ && position_ >= maximum_ ? 1 : 0);
    } else {
        ProgressBar1->setRange(minimum_, maximum_);
        ProgressBar1->setValue(std::clamp(position_, minimum_, maximum_));
    }
    // The bar's format: the copy's texts hold no '%' of their own.
    ProgressBar1->setFormat(QString::fromStdString(text_));
    ProgressBar1->setTextVisible(!text_.empty());
    ProgressBar1->setAttribute(Qt::WA_UpdatesDisabled, false);
    if (!barPaint_->isActive()) barPaint_->start();
}

void TStatusForm::eventPump() { pumpEvents(); }

void TStatusForm::conversionRunning(bool running) {
    Button2->setEnabled(running);
    if (!running) return;
    // A new run rewrites the card: the pictures of the last one are no longer there to see.
    Button3->setEnabled(false);
    card_.clear();
    if (viewer_) viewer_->close();
}

void TStatusForm::conversionDone(const std::filesystem::path& card) {
    card_ = card;
    Button3->setEnabled(CardViewer::holdsPictures(card));
}

void TStatusForm::backEnabled(bool enabled) { Button1->setEnabled(enabled); }

void TStatusForm::show() { flow_.showPage(PageId::StatusForm); }

QStringList TStatusForm::logLines() const {
    QString text = Memo1->toPlainText();
    if (text.isEmpty()) return {};
    return text.split(QLatin1Char('\n'));
}

void TStatusForm::Button1Click() { flow_.showPage(PageId::MainMenu); }

void TStatusForm::Button3Click() {
    if (!viewer_) viewer_ = new CardViewer(this);
    viewer_->open(card_);
    viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
}

void TStatusForm::Button2Click() {
    Button2->setEnabled(false);  // once is enough: the run stops at its next file boundary
    flow_.stopRun();
}

} // namespace vesk::ui
