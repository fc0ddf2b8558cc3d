#pragma once
// TStatusForm: the status window of the conversion run. It is the run's status sink: a
// caption, a growing log, a progress bar, the back button to the main menu, the stop button,
// and, once a run wrote pictures to the card, the button that shows them (CardViewer).
#include <filesystem>

#include "common/status.h"
#include "ui/Page.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vesk::ui {

class CardViewer;

class TStatusForm : public Page, public StatusSink {
    Q_OBJECT
public:
    explicit TStatusForm(WizardFlow& flow);

    QLabel* Label1;              // status caption
    QPlainTextEdit* Memo1;       // log
    QProgressBar* ProgressBar1;  // progress
    QPushButton* Button1;        // "戻る"
    QPushButton* Button2;        // "中止": enabled while a conversion runs
    QPushButton* Button3;        // "カードを見る": enabled after a run that ended well on a card with pictures

    // The status sink.
    void caption(const std::string& text) override;
    void clearLog() override;
    void log(const std::string& line) override;
    // A range whose maximum is below its minimum is accepted and shows an empty bar.
    void progressRange(int minimum, int maximum) override;
    // A position beyond the maximum shows a full bar, one below the minimum an empty one.
    void progressPosition(int position) override;
    // The bar's format text (shown on the bar); empty hides it again.
    void progressText(const std::string& text) override;
    // Handles pending input and repaints (a click of "中止" sets the run's stop token, which
    // the run polls right after).
    void eventPump() override;
    void backEnabled(bool enabled) override;
    void show() override;

    // The stop button is enabled while a conversion runs.
    void conversionRunning(bool running) override;
    // The card's pictures can be shown.
    void conversionDone(const std::filesystem::path& card) override;

    // The card viewer, once opened.
    CardViewer* viewer() const { return viewer_; }

    // The log, line by line.
    QStringList logLines() const;

public slots:
    void Button1Click();
    void Button2Click();  // 中止
    void Button3Click();  // カードを見る

private:
    void updateBar();

    int minimum_ = 0;
    int maximum_ = 10;
    int position_ = 0;
    std::string text_;  // the bar's text, empty: none
    QTimer* barPaint_;  // paints the bar once after its value changed
    std::filesystem::path card_;    // the card of the last run that ended well
    CardViewer* viewer_ = nullptr;  // made on the first カードを見る
};

} // namespace vesk::ui
