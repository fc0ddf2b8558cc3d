// The conversion run through the wizard's status window: the frame of vesk is made and
// shown (offscreen unless a display platform is chosen), and the run reports through
// TStatusForm, whose event pump lets Qt handle events and repaint, exactly as in the
// wizard. Compared by bench/run.sh with the same run through vesk-cli.
//
// usage: status_window_bench SOURCE DEST PROGRAM_FOLDER [--type both|data|pictures]
//   the work tree is PROGRAM_FOLDER/DATA, the data tree lands in DEST/VESK_DS
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <QApplication>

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

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: status_window_bench SOURCE DEST PROGRAM_FOLDER [--type both|data|pictures]\n");
        return 2;
    }
    vesk::ConversionType type = vesk::ConversionType::Both;
    if (argc > 5 && !std::strcmp(argv[4], "--type")) {
        const std::string t = argv[5];
        type = t == "data" ? vesk::ConversionType::DataOnly
             : t == "pictures" ? vesk::ConversionType::PicturesOnly
                               : vesk::ConversionType::Both;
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

    // The program starts once per session; the run is what a user waits for each time.
    const auto shown = Clock::now();
    const vesk::RunResult result = frame.run(vesk::ConversionRequest{argv[1], argv[2], type});
    const auto done = Clock::now();
    using vesk::bench::seconds;
    std::printf("start-up %.3f s, run %.3f s, %lld log lines\n", seconds(shown - started), seconds(done - shown),
                static_cast<long long>(
                    static_cast<vesk::ui::TStatusForm*>(frame.page(vesk::ui::PageId::StatusForm))->logLines().size()));
    return result.done() ? 0 : 1;
}
