// The conversion run through the wizard's status window: the frame of vesk is made and
// shown (offscreen unless a display platform is chosen), and the run reports through
// TStatusForm, whose event pump lets Qt handle events and repaint, exactly as in the
// wizard. Compared by bench/run.sh with the same run through vesk-cli.
//
// usage: status_window_bench SOURCE DEST PROGRAM_FOLDER [--type both|data|pictures]
//                            [--watch] [--stop-at SECONDS] [--device-stat /sys/block/loopN/stat]
//   the work tree is PROGRAM_FOLDER/DATA, the data tree lands in DEST/VESK_DS
//   --watch        a timer of 10 ms in the window's loop: prints the longest time the
//                  window did not answer during the copy (from its caption on), and the
//                  bar's texts seen
//   --stop-at S    clicks 中止 S seconds after the copy began and prints how long the run
//                  took to end after the click
//   --device-stat  the block device's stat file: prints the most the bar ever showed
//                  beyond the bytes the device had written (sectors written since the
//                  start), which is 0 when the bar tells the truth
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "bench/BenchSupport.h"
#include "catalog/ConversionRun.h"
#include "ui/FileChooser.h"
#include "ui/Window_MainForm.h"
#include "ui/Window_StatusForm.h"

namespace {

class NoFile : public vesk::ui::FileChooser {
public:
    QString openFile(QWidget*, const QString&, const QStringList&) override { return {}; }
};

// Bytes the device has written: sectors written (field 7) of its stat file.
long long deviceWritten(const std::string& statFile) {
    std::ifstream in(statFile);
    long long field = 0;
    for (int i = 0; i < 7 && in >> field; ++i) {
    }
    return field * 512;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: status_window_bench SOURCE DEST PROGRAM_FOLDER [--type both|data|pictures]\n");
        return 2;
    }
    vesk::ConversionType type = vesk::ConversionType::Both;
    bool watch = false;
    double stopAt = -1;
    std::string deviceStat;
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--type" && i + 1 < argc) {
            const std::string t = argv[++i];
            type = t == "data" ? vesk::ConversionType::DataOnly
                 : t == "pictures" ? vesk::ConversionType::PicturesOnly
                                   : vesk::ConversionType::Both;
        } else if (a == "--watch") {
            watch = true;
        } else if (a == "--stop-at" && i + 1 < argc) {
            stopAt = std::atof(argv[++i]);
        } else if (a == "--device-stat" && i + 1 < argc) {
            deviceStat = argv[++i];
        }
    }
    using vesk::bench::Clock;
    const auto started = Clock::now();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    vesk::bench::AnsweringPrompts prompts("");  // messages go to standard error as they are
    NoFile files;
    vesk::ui::TMainForm frame(vesk::WorkTree(std::filesystem::path(argv[3]) / "DATA"), prompts, files);
    frame.show();
    QApplication::processEvents();

    auto* status = static_cast<vesk::ui::TStatusForm*>(frame.page(vesk::ui::PageId::StatusForm));
    using vesk::bench::seconds;
    // The watch: a 10 ms timer, which fires only when the window's loop turns.
    Clock::time_point copyBegan{}, lastTurn{}, clicked{};
    double longest = 0, longestAt = 0;  // and when it ended, seconds into the copy
    int longestBar = 0;
    long long beyond = 0, barMost = 0;
    const long long deviceAtStart = deviceStat.empty() ? 0 : deviceWritten(deviceStat);
    std::set<std::string> texts;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        if (copyBegan == Clock::time_point{}) {
            if (status->Label1->text() != QStringLiteral("ファイルコピー中です。")) return;
            copyBegan = lastTurn = now;
        }
        if (status->Label1->text() == QStringLiteral("ファイルコピー中です。")) {
            if (seconds(now - lastTurn) > longest) {
                longest = seconds(now - lastTurn);
                longestAt = seconds(now - copyBegan);
                longestBar = status->ProgressBar1->value();
            }
            if (status->ProgressBar1->isTextVisible()) texts.insert(status->ProgressBar1->format().toStdString());
            if (!deviceStat.empty() && status->ProgressBar1->maximum() > 1) {  // the copy's bytes, not the comparison
                const long long bar = status->ProgressBar1->value();
                barMost = std::max(barMost, bar);
                beyond = std::max(beyond, bar - (deviceWritten(deviceStat) - deviceAtStart));
            }
        }
        lastTurn = now;
        if (stopAt >= 0 && clicked == Clock::time_point{} && seconds(now - copyBegan) >= stopAt &&
            status->Button2->isEnabled()) {
            clicked = Clock::now();
            status->Button2->click();
        }
    });
    if (watch || stopAt >= 0 || !deviceStat.empty()) watcher.start();

    // The program starts once per session; the run is what a user waits for each time.
    const auto shown = Clock::now();
    const vesk::RunResult result = frame.run(vesk::ConversionRequest{argv[1], argv[2], type});
    const auto done = Clock::now();
    if (watch) {
        std::printf("longest time the window did not answer during the copy: %.0f ms (ending %.1f s into the copy, bar at %d "
                    "of %d)\n",
                    longest * 1000, longestAt, longestBar, status->ProgressBar1->maximum());
        std::printf("bar texts seen: %zu, e.g. %s / %s\n", texts.size(), texts.empty() ? "" : texts.begin()->c_str(),
                    texts.empty() ? "" : texts.rbegin()->c_str());
    }
    if (clicked != Clock::time_point{})
        std::printf("中止 clicked %.3f s into the copy; the run ended %.0f ms after the click\n", seconds(clicked - copyBegan),
                    seconds(done - clicked) * 1000);
    if (!deviceStat.empty())
        std::printf("bar at most %lld bytes; device written %lld bytes; bar beyond the device at most %lld bytes\n",
                    barMost, deviceWritten(deviceStat) - deviceAtStart, std::max(beyond, 0LL));
    std::printf("start-up %.3f s, run %.3f s, %lld log lines\n", seconds(shown - started), seconds(done - shown),
                static_cast<long long>(
                    status->logLines().size()));
    for (const QString& line : status->logLines())
        if (line.startsWith(QStringLiteral("カードへの書き込み")) || line.startsWith(QStringLiteral("書き込み ")))
            std::printf("%s\n", line.toStdString().c_str());
    return result.done() ? 0 : 1;
}
