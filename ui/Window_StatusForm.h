#pragma once
// TStatusForm: the status window of the conversion run. It is the run's status sink: a
// caption, a growing log, a progress bar and the back button to the main menu.
#include "common/status.h"
#include "ui/Page.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vesk::ui {

class TStatusForm : public Page, public StatusSink {
    Q_OBJECT
public:
    explicit TStatusForm(WizardFlow& flow);

    QLabel* Label1;              // status caption
    QPlainTextEdit* Memo1;       // log
    QProgressBar* ProgressBar1;  // progress
    QPushButton* Button1;        // "戻る"
    QPushButton* Button2;        // "中止": enabled while a conversion runs

    // The status sink.
    void caption(const std::string& text) override;
    void clearLog() override;
    void log(const std::string& line) override;
    // A range whose maximum is below its minimum is accepted and shows an empty bar.
    void progressRange(int minimum, int maximum) override;
    // A position beyond the maximum shows a full bar, one below the minimum an empty one.
    void progressPosition(int position) override;
    // Handles pending input and repaints; throws StoppedError once a stop was requested.
    void eventPump() override;
    void backEnabled(bool enabled) override;
    void show() override;

    // The stop button is enabled while a conversion runs.
    void conversionRunning(bool running) override;

    // The log, line by line.
    QStringList logLines() const;

public slots:
    void Button1Click();
    void Button2Click();  // 中止

private:
    void updateBar();

    int minimum_ = 0;
    int maximum_ = 10;
    int position_ = 0;
    QTimer* barPaint_;  // paints the bar once after its value changed
};

} // namespace vesk::ui
