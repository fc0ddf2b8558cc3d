// The card viewer on a small card made here: the list's entries and their order, stepping
// with the buttons and the keys up to both ends, the pixels it shows against the PNG that
// vesk-cli preview writes, a damaged picture, and every widget named for a screen reader.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "pictures/GdcCodec.h"
#include "cardcheck/CardPreview.h"
#include "tests/ui/UiFixture.h"
#include "ui/CardViewer.h"

namespace vesk::test {
namespace {

// A picture whose every pixel tells its place: a transposed or shifted picture, or a wrong
// palette entry, changes the colours.
std::vector<uint8_t> pattern(int width, int height, int seed) {
    // One factor is widened to size_t before the product is taken, so the byte count is worked out
    // in size_t and not in int. Each byte is a palette index for one pixel, stored row by row:
    // with seed 2, pixel (0,0) is 2, (1,0) is 9 and (0,1) is 15.
    std::vector<uint8_t> indices(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            indices[static_cast<std::size_t>(y) * width + x] = static_cast<uint8_t>((x * 7 + y * 13 + seed) % 256);
    return indices;
}

// The seed sets pictures of equal size apart: the two 40 x 30 maps of smallCard differ only by it.
std::string gdc(int width, int height, int seed) {
    const std::vector<uint8_t> indices = pattern(width, height, seed);
    return gdcEncode(width, height, indices.data());
}

// A card of a few pictures, in an order their names alone would not give, beside files the
// viewer does not show.
fs::path smallCard(const fs::path& dir) {
    const fs::path card = dir / "VESK_DS";
    std::string palette;
    for (int i = 0; i < 256; ++i) {
        // 1237 is odd, so the 256 products stay different after the mask to 15 bits, and a wrong
        // index shows as a wrong colour. Entry 0 is 91 (0x005b) and entry 1 is 1328 (0x0530).
        const int c = (i * 1237 + 91) & 0x7fff;  // 15 bits: red, green, blue of 5 bits each
        // The low byte goes first, so entry 1 is written as 30 05; the whole palette takes 512
        // bytes.
        palette += static_cast<char>(c & 0xff);
        palette += static_cast<char>(c >> 8);
    }
    fs::create_directories(card / "SYSTEM");
    spit(card / "SYSTEM/Palette.pal", palette);
    for (const char* folder : {"PDATA1", "PDATA2", "PDATA10", "MDATA", "CDATA"}) fs::create_directories(card / folder);
    // The page pictures all differ in size, so a test can tell which one is shown from
    // shownImage().size() alone. Page 10 is written before page 2, and PDATA10 would come before
    // PDATA2 if the folder names were sorted as text.
    spit(card / "PDATA1/0010.gdc", gdc(23, 17, 1));
    spit(card / "PDATA1/0002.gdc", gdc(31, 19, 2));
    spit(card / "PDATA2/0001.gdc", gdc(12, 40, 3));
    spit(card / "PDATA10/0001.gdc", gdc(5, 5, 4));
    spit(card / "MDATA/MAP1W12.gdc", gdc(40, 30, 5));
    spit(card / "MDATA/MAP1E123.gdc", gdc(40, 30, 6));
    // This shares its base name with a map picture, but the expected list holds no entry for it.
    spit(card / "MDATA/MAP1E123.rak", std::string(16, '\0'));
    const std::vector<uint8_t> grid = pattern(64, 64, 7);
    // Four bytes come before the 64 x 64 indices, 4100 bytes in all. A reader that took the
    // picture from byte 0 would show it shifted by four pixels.
    spit(card / "MDATA/MAP1E123mini.dat", std::string(4, '\0') + std::string(grid.begin(), grid.end()));
    spit(card / "CDATA/DEF.dat", "not a picture");
    return card;
}

// Each test gets its own card on disk and a viewer already open on it, so a test may damage the
// card's files without touching another test.
class CardViewerTest : public ::testing::Test {
protected:
    CardViewerTest() {
        card = smallCard(dir.path());
        viewer.open(card);
        viewer.show();
        QApplication::setActiveWindow(&viewer);  // the arrow keys are the window's shortcuts
        // EXPECT is used because GoogleTest's ASSERT macros return from the function, which does
        // not compile in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&viewer));
    }
    QStringList entries() const {
        QStringList texts;
        for (int i = 0; i < viewer.list->count(); ++i) texts << viewer.list->item(i)->text();
        return texts;
    }
    QString current() const { return viewer.list->currentItem() ? viewer.list->currentItem()->text() : QString(); }
    // The ASSERT leaves only this helper, not the calling test; the list then keeps its earlier
    // selection. A label that occurs twice fails just as a missing one does.
    void select(const QString& text) {
        const auto found = viewer.list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        viewer.list->setCurrentItem(found.front());
    }

    // Members are built in the order they are declared, and Qt needs a QApplication before the
    // first widget. This must therefore stay above viewer. dir stands above it too, so the viewer
    // is destroyed before the folder object.
    QApplication& app = application();
    TempDir dir;
    fs::path card;
    ui::CardViewer viewer;
};

TEST_F(CardViewerTest, ListsCutPagesByDayAndPageThenHallMapsThenMiniMaps) {
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("カードの画像"));
    // Days and pages are ordered as numbers: page 2 before 10, day 2 before 10. PDATA1/0002.gdc
    // becomes day 1, page 2, and MAP1W12.gdc becomes day 1, map W12.
    EXPECT_EQ(entries(), (QStringList{"1日目 2ページ", "1日目 10ページ", "2日目 1ページ", "10日目 1ページ",
                                      "1日目 地図 E123", "1日目 地図 W12", "1日目 ミニ地図 E123"}));
    EXPECT_EQ(current(), QStringLiteral("1日目 2ページ"));
    // 31 x 19 is PDATA1/0002.gdc, so opening a card selects and shows the first entry without a
    // click.
    EXPECT_EQ(viewer.shownImage().size(), QSize(31, 19));
}

TEST_F(CardViewerTest, StepsWithButtonsAndKeysAndStopsAtBothEnds) {
    EXPECT_FALSE(viewer.previousButton->isEnabled());
    EXPECT_TRUE(viewer.nextButton->isEnabled());
    QTest::keyClick(&viewer, Qt::Key_Left);  // nothing before the first
    EXPECT_EQ(viewer.list->currentRow(), 0);

    viewer.nextButton->click();
    EXPECT_EQ(current(), QStringLiteral("1日目 10ページ"));
    EXPECT_EQ(viewer.shownImage().size(), QSize(23, 17));
    EXPECT_TRUE(viewer.previousButton->isEnabled());
    // The key goes to the list and not to the window, so this checks that stepping works while the
    // list has the focus.
    QTest::keyClick(viewer.list, Qt::Key_Right);
    EXPECT_EQ(current(), QStringLiteral("2日目 1ページ"));
    QTest::keyClick(viewer.list, Qt::Key_Down);  // the list's own keys
    EXPECT_EQ(current(), QStringLiteral("10日目 1ページ"));
    QTest::keyClick(viewer.list, Qt::Key_Left);
    EXPECT_EQ(current(), QStringLiteral("2日目 1ページ"));
    viewer.previousButton->click();
    EXPECT_EQ(current(), QStringLiteral("1日目 10ページ"));

    // The selection is on row 1 and the last row is 6, so five presses reach the end and the other
    // five must change nothing.
    for (int i = 0; i < 10; ++i) QTest::keyClick(viewer.list, Qt::Key_Right);
    EXPECT_EQ(current(), QStringLiteral("1日目 ミニ地図 E123"));
    EXPECT_EQ(viewer.shownImage().size(), QSize(64, 64));
    EXPECT_FALSE(viewer.nextButton->isEnabled());
    EXPECT_TRUE(viewer.previousButton->isEnabled());

    viewer.closeButton->click();
    EXPECT_FALSE(viewer.isVisible());
}

TEST_F(CardViewerTest, ShowsThePixelsVeskCliPreviewWrites) {
    const fs::path out = dir / "preview";
    // The job behind `vesk-cli preview VESK_DS OUTDIR --what all`.
    const PreviewResult written = previewCard(DiskCard(card), out, PreviewWhat::All);
    // front() on an empty list would be undefined, but the message is evaluated only when the
    // assertion fails, and then there is at least one failure.
    ASSERT_TRUE(written.failures.empty()) << written.failures.front().what;
    const struct {
        const char* entry;
        const char* png;
    } shown[] = {{"1日目 2ページ", "PDATA1/0002.png"}, {"10日目 1ページ", "PDATA10/0001.png"},
                 {"1日目 地図 W12", "MDATA/MAP1W12.png"}, {"1日目 ミニ地図 E123", "MDATA/MAP1E123mini.png"}};
    // The entries cover a cut page, a day of two digits, a map and a mini map.
    for (const auto& each : shown) {
        select(QString::fromUtf8(each.entry));
        QImage written;
        ASSERT_TRUE(written.load(QString::fromStdString((out / each.png).string()))) << each.png;
        // QImage counts images of different formats as unequal even when their colours match, so
        // both sides are converted to RGB32 first.
        const QImage onScreen = viewer.shownImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(onScreen, written.convertToFormat(QImage::Format_RGB32)) << each.entry;
    }
}

TEST_F(CardViewerTest, FitsThePictureToTheWindowKeepingItsShape) {
    // Fitted: inside its place, one side filling it, the other keeping 31 : 19 within a pixel.
    const auto fittedAt = [&](int width, int height) {
        // The pending events are handled before the rectangles are read, so that they belong to
        // the new window size.
        viewer.resize(width, height);
        QApplication::processEvents();
        const QRect r = viewer.picture->pictureRect();
        const QRect place = viewer.picture->rect();
        EXPECT_TRUE(place.contains(r)) << width << "x" << height;
        EXPECT_TRUE(r.width() == place.width() || r.height() == place.height()) << width << "x" << height;
        EXPECT_NEAR(r.width() * 19.0 / 31.0, r.height(), 1.0) << width << "x" << height;
        return r;
    };
    // Each later size changes one side only: 500 x 700 takes away width and 900 x 300 takes away
    // height. The drawn picture must shrink with the side that became short.
    const QRect large = fittedAt(900, 700);
    const QRect narrow = fittedAt(500, 700);
    const QRect flat = fittedAt(900, 300);
    EXPECT_GT(large.width(), 31 * 10);  // enlarged well beyond the picture's own size
    EXPECT_LT(narrow.width(), large.width());
    EXPECT_LT(flat.height(), large.height());
}

TEST_F(CardViewerTest, ADamagedPictureIsNamedAndTheOthersStillShow) {
    // Only the first 12 bytes of the file are kept. The fixture had already opened the intact
    // card, so the viewer has to open it again.
    spit(card / "PDATA1/0010.gdc", slurp(card / "PDATA1/0010.gdc").substr(0, 12));
    viewer.open(card);
    // One step reaches page 10, which shows that open went back to the first entry and that the
    // damaged file kept its place in the list.
    viewer.nextButton->click();
    EXPECT_EQ(current(), QStringLiteral("1日目 10ページ"));
    EXPECT_TRUE(viewer.shownImage().isNull());
    EXPECT_TRUE(viewer.nextButton->isEnabled());
    // 12 x 40 is PDATA2/0001.gdc: a picture that cannot be read leaves the view empty but does not
    // block the way to the next.
    viewer.nextButton->click();
    EXPECT_EQ(viewer.shownImage().size(), QSize(12, 40));
}

TEST_F(CardViewerTest, EveryWidgetHasAnAccessibleName) {
    // The widgets have different classes, so the list's element type is spelled out as QWidget*;
    // it could not be deduced from them.
    for (QWidget* w : std::initializer_list<QWidget*>{viewer.list, viewer.picture, viewer.caption, viewer.previousButton,
                                                      viewer.nextButton, viewer.closeButton}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr) << w->objectName().toStdString();
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << w->objectName().toStdString();
    }
    // The picture's name is that of the entry shown, so a screen reader can tell which picture is
    // on view.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(viewer.picture)->text(QAccessible::Name),
              QStringLiteral("1日目 2ページ"));
}

} // namespace
} // namespace vesk::test
