// Saves a picture of every page of vesk, for the README: vesk-screenshots OUTDIR SAMPLE
// where SAMPLE is the sample catalog folder; the status window is shown after a real run
// of it. The work tree and the destination are temporary folders.
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "cardformat/WorkTree.h"
#include "qtapp/JapaneseApplication.h"
#include "ui/FileChooser.h"
#include "ui/FolderTree.h"
#include "ui/PageParts.h"
#include "qtapp/QtPaths.h"
#include "qtapp/QtPrompts.h"
#include "ui/RadioGroup.h"
#include "ui/Window_MainForm.h"
#include "ui/Window_MainMenu.h"
#include "ui/Window_MakeCircleCheck01.h"
#include "ui/Window_MakeCircleCheck02.h"
#include "ui/Window_MakeData01.h"
#include "ui/Window_MakeData02.h"
#include "ui/Window_MakeData03.h"
#include "ui/Window_MakeDataTypeSelect.h"
#include "ui/Window_MakePcCheck01.h"
#include "ui/Window_MakePcCheck02.h"
#include "ui/Window_MakePcCheck03.h"
#include "ui/Window_MakePcCheck04.h"
#include "ui/CardViewer.h"
#include "ui/Window_StatusForm.h"

namespace {

// The real message boxes, each pictured and then answered Yes (or closed).
class PicturedPrompts : public vesk::Prompts {
public:
    explicit PicturedPrompts(QString folder) : folder_(std::move(folder)) {}
    // The frame takes the prompts in its constructor, so the parent can only be given afterwards,
    // once the frame exists.
    void setParent(QWidget* parent) { real_.setParent(parent); }
    void beep() override {}
    bool confirm(const std::string& text, const std::string& caption) override {
        // The picture has to be scheduled first: the real box blocks in its own event loop until
        // it is answered, and the timer fires inside that loop.
        answerSoon(QStringLiteral("Confirm"));
        return real_.confirm(text, caption);
    }
    void message(vesk::MessageIcon icon, const std::string& text, const std::string& caption,
                 vesk::MessageButtons buttons) override {
        answerSoon(QStringLiteral("Message"));
        real_.message(icon, text, caption, buttons);
    }

private:
    // The counter is shared by both kinds, so the numbers follow the order of the boxes: a
    // question and then a message give vesk-Confirm1.png and vesk-Message2.png. The file name is
    // fixed here and captured by value.
    void answerSoon(const QString& kind) {
        const QString file = folder_ + QStringLiteral("/vesk-") + kind + QString::number(++count_) + QStringLiteral(".png");
        // The second of delay gives the box time to appear and be painted before the screen is
        // copied.
        QTimer::singleShot(1000, [file] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // The box as the screen shows it, with the title bar a window manager draws.
            const QRect frame = box->frameGeometry();
            box->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(file);
            std::printf("%s\n", qPrintable(file));
            // button() gives null for a box without a Yes button; such a box is closed instead,
            // which ends its event loop and lets the blocked call return.
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            if (yes) yes->click(); else box->close();
        });
    }
    QString folder_;
    vesk::qtapp::QtPrompts real_;
    int count_ = 0;
};

// Answers as a cancelled dialog does, with an empty path, so no file dialog can stop the
// unattended run.
class FixedFile : public vesk::ui::FileChooser {
public:
    QString openFile(QWidget*, const QString&, const QStringList&) override { return QString(); }
};

namespace ui = vesk::ui;
using vesk::ui::PageId;
using vesk::ui::TMainForm;

// The frame's page of class P.
template <class P>
P* page(const TMainForm& frame) {
    // Finds the page by its class anywhere below the frame, and gives null when there is none. The
    // calls in main use the result directly, so P must be a page the frame holds.
    return frame.findChild<P*>();
}

bool saveWindow(QWidget* window, const QString& folder, const char* name) {
    QApplication::processEvents();
    const QString file = folder + QStringLiteral("/vesk-") + QString::fromLatin1(name) + QStringLiteral(".png");
    if (!window || !window->grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

bool save(TMainForm& frame, PageId page, const QString& folder, const char* name) {
    frame.showPage(page);
    return saveWindow(&frame, folder, name);
}

} // namespace

// Walks the pages in an order where later ones depend on earlier ones: the conversion fills the
// destination, and the check pages then choose the card inside it. Returns 2 for wrong arguments,
// 1 when a window's picture could not be saved, otherwise 0.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vesk::qtapp::startJapaneseApplication(app, QStringLiteral("Quillmoth RizaVedav"));
    if (argc != 3) {
        std::fprintf(stderr, "usage: vesk-screenshots OUTDIR SAMPLE\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString sample = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(out);

    // Declared before the frame, so they are destroyed after it and the folders are removed only
    // once the window is gone.
    QTemporaryDir program(QDir::tempPath() + QStringLiteral("/vesk-XXXXXX"));
    QTemporaryDir dest(QDir::tempPath() + QStringLiteral("/memorycard-XXXXXX"));
    PicturedPrompts prompts(out);
    FixedFile files;
    TMainForm frame(vesk::defaultWorkTree(vesk::qtapp::toPath(program.path())), prompts, files);
    prompts.setParent(&frame);
    frame.show();

    bool ok = save(frame, PageId::MainMenu, out, "MainMenu");
    // save stands to the left of && so that it runs even after an earlier failure; one missing
    // picture does not cost the others.
    ok = save(frame, PageId::MakeData01, out, "MakeData01") && ok;
    page<ui::TMakeData02>(frame)->ShellTreeView1->clickPath(sample);
    ok = save(frame, PageId::MakeData02, out, "MakeData02") && ok;
    page<ui::TMakeData03>(frame)->ShellTreeView1->clickPath(dest.path());
    ok = save(frame, PageId::MakeData03, out, "MakeData03") && ok;
    ok = save(frame, PageId::MakeDataTypeSelect, out, "MakeDataTypeSelect") && ok;
    // Runs the conversion with the two folders chosen above. It must come before the status page,
    // the viewer and the check pages, which show or select what it wrote.
    page<ui::TMakeData03>(frame)->Button1Click();
    ok = save(frame, PageId::StatusForm, out, "StatusForm") && ok;
    page<ui::TStatusForm>(frame)->Button3Click();  // カードを見る: the viewer on the first cut page
    ok = saveWindow(page<ui::TStatusForm>(frame)->viewer(), out, "CardViewer") && ok;
    page<ui::TStatusForm>(frame)->viewer()->close();

    page<ui::TMakeCircleCheck01>(frame)->Edit1->setText(QDir::toNativeSeparators(sample + QStringLiteral("/check.csv")));  // as the file dialog gives it
    ok = save(frame, PageId::MakeCircleCheck01, out, "MakeCircleCheck01") && ok;
    page<ui::TMakeCircleCheck02>(frame)->ShellTreeView1->clickPath(dest.path() + QStringLiteral("/VESK_DS"));
    ok = save(frame, PageId::MakeCircleCheck02, out, "MakeCircleCheck02") && ok;
    ok = save(frame, PageId::MakePcCheck01, out, "MakePcCheck01") && ok;
    page<ui::TMakePcCheck02>(frame)->ShellTreeView1->clickPath(dest.path() + QStringLiteral("/VESK_DS"));
    ok = save(frame, PageId::MakePcCheck02, out, "MakePcCheck02") && ok;
    page<ui::TMakePcCheck03>(frame)->ShellTreeView1->clickPath(dest.path());
    ok = save(frame, PageId::MakePcCheck03, out, "MakePcCheck03") && ok;
    ok = save(frame, PageId::MakePcCheck04, out, "MakePcCheck04") && ok;
    // No save follows, because PicturedPrompts takes these pictures while the boxes are open.
    page<ui::TMakePcCheck04>(frame)->Button1Click();  // the export's question and completion boxes
    return ok ? 0 : 1;
}
