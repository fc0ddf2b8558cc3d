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

#include "catalog/ConversionRun.h"
#include "ui/FileChooser.h"
#include "ui/Window_MainForm.h"
#include "ui/Window_StatusForm.h"

namespace {

// Running the benchmark is the confirmation; messages go to standard error.
class AnsweringPrompts : public vesk::Prompts {
public:
    void beep() override {}
    bool confirm(const std::string&, const std::string&) override { return true; }
    void message(vesk::MessageIcon, const std::string& text, const std::string&, vesk::MessageButtons) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
};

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
    const auto started = std::chrono::steady_clock::now();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    AnsweringPrompts prompts;
    NoFile files;
    TMainForm frame(argv[3], prompts, files);
    frame.show();
    QApplication::processEvents();

    // The program starts once per session; the run is what a user waits for each time.
    const auto shown = std::chrono::steady_clock::now();
    vesk::RunResult result;
    const TMainForm::JobEnd end =
        frame.runJob([&] { result = frame.conversionRun().Run(argv[1], argv[2], type); });
    const auto done = std::chrono::steady_clock::now();
    const auto seconds = [](auto d) { return std::chrono::duration<double>(d).count(); };
    std::printf("start-up %.3f s, run %.3f s, %lld log lines\n", seconds(shown - started), seconds(done - shown),
                static_cast<long long>(frame.StatusForm->logLines().size()));
    return end == TMainForm::JobEnd::Done && result.done() ? 0 : 1;
}
