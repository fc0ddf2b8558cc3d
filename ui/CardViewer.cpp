/*
 * Shows the pictures of a card folder one at a time, chosen from a list. open reads the entries
 * and the palette once and keeps them; showEntry then reads a single picture from disk each time
 * the row changes and colours it with the kept palette. The list's current row is the only record
 * of the position: buttons and shortcuts just move it, and its change signal leads to showEntry.
 * Read errors become text in the picture's place, so the window stays usable.
 */
#include "ui/CardViewer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "cardformat/DataTreeNames.h"
#include "common/ErrorText.h"
#include "common/FolderLock.h"
#include "common/errors.h"
#include "ui/PageParts.h"

namespace vesk::ui {

namespace {

QString errorShown(const std::exception& error) {
    return QString::fromStdString(errorText(error, ErrorStyle::Window));
}

} // namespace

QString entryText(const PreviewEntry& entry) {
    const QString day = QStringLiteral("%1日目").arg(entry.day);
    const QString part = QString::fromStdString(entry.part);
    switch (entry.kind) {
    case PreviewKind::CutPage: return QStringLiteral("%1 %2ページ").arg(day).arg(entry.page);
    case PreviewKind::HallMap: return QStringLiteral("%1 地図 %2").arg(day, part);
    case PreviewKind::MiniMap: return QStringLiteral("%1 ミニ地図 %2").arg(day, part);
    }
    // Reached only by a kind outside the cases above, which still gets its day as text.
    return day;
}

FittedPicture::FittedPicture(QWidget* parent) : QWidget(parent) {
    setMinimumSize(64, 64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Replaces picture and failure together, so a call without a failure text also clears the previous
// one.
void FittedPicture::setImage(const QImage& image, const QString& failure) {
    image_ = image;
    failure_ = failure;
    update();
}

// Scales the image to the largest size that fits and centres it. In a 400 × 300 widget a 640 × 200
// image becomes 400 × 125 and starts at (0, 87). Without an image the rectangle is empty.
QRect FittedPicture::pictureRect() const {
    if (image_.isNull()) return {};
    const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void FittedPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().dark());
    // A failure takes precedence over an image and is wrapped inside an 8 pixel margin.
    if (!failure_.isEmpty()) {
        painter.setPen(palette().color(QPalette::BrightText));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, failure_);
        return;
    }
    if (image_.isNull()) return;
    const QRect target = pictureRect();
    // Enlarged, each pixel stays a sharp square; reduced, the colours are averaged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, target.width() < image_.width());
    painter.drawImage(target, image_);
}

CardViewer::CardViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("CardViewer"));
    setWindowTitle(QStringLiteral("カードの画像"));
    resize(720, 520);

    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("PictureList"));
    list->setAccessibleName(QStringLiteral("画像の一覧"));
    list->setFixedWidth(170);
    caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("PictureCaption"));
    picture = new FittedPicture(this);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setAccessibleName(QStringLiteral("画像"));
    previousButton = makeButton(this, "PreviousButton", QStringLiteral("前へ"));
    nextButton = makeButton(this, "NextButton", QStringLiteral("次へ"));
    closeButton = makeButton(this, "CloseButton", QStringLiteral("閉じる"));

    auto* shown = new QVBoxLayout;
    shown->addWidget(caption);
    shown->addWidget(picture, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(list);
    middle->addLayout(shown, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previousButton);
    buttons->addWidget(nextButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    // This connection is what draws a picture after any move, whether by mouse, key or button, so
    // the other handlers need not call showEntry themselves.
    connect(list, &QListWidget::currentRowChanged, this, &CardViewer::showEntry);
    connect(previousButton, &QPushButton::clicked, this, &CardViewer::showPrevious);
    connect(nextButton, &QPushButton::clicked, this, &CardViewer::showNext);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Up and Down move through the list where it has the focus; Left and Right anywhere.
    for (const auto& [key, step] : {std::pair{Qt::Key_Left, &CardViewer::showPrevious},
                                    std::pair{Qt::Key_Right, &CardViewer::showNext},
                                    std::pair{Qt::Key_PageUp, &CardViewer::showPrevious},
                                    std::pair{Qt::Key_PageDown, &CardViewer::showNext}})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, step);
    // A plain QWidget does not close on Escape as a QDialog does, so the key is bound here.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

// A folder that cannot be read counts as one without pictures; the caller gets no exception and no
// reason.
bool CardViewer::holdsPictures(const std::filesystem::path& card) {
    try {
        return !previewEntries(DiskCard(card).list().files, PreviewWhat::All).empty();
    } catch (const std::exception&) {
        return false;
    }
}

// May be called again for another card: everything kept from the previous one is cleared before
// reading, so a failure cannot leave old entries or colours behind.
void CardViewer::open(const std::filesystem::path& card) {
    card_ = card;
    entries_.clear();
    colours_.clear();
    paletteFailure_.clear();
    const DiskCard disk(card);
    try {
        // The lock ends with the try block, before showEntry takes its own for the first picture.
        const SharedCardLock lock(card);
        // Stored before the palette is read, so a palette failure still leaves the list filled. If
        // the listing itself fails, the list stays empty and the error text is shown alone.
        entries_ = previewEntries(disk.list().files, PreviewWhat::All);
        const PngPalette palette = pngPalette(disk.read(kPaletteFile.path()), disk.shown(kPaletteFile.path()));
        for (const PngPaletteEntry& c : palette) colours_.push_back(qRgb(c.red, c.green, c.blue));
    } catch (const std::exception& error) {  // no palette: the list without pictures
        paletteFailure_ = errorShown(error);
    }
    // Clearing and filling would otherwise emit row changes and call showEntry in between; with
    // the signals blocked it runs once, by the direct call below.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const PreviewEntry& entry : entries_) list->addItem(entryText(entry));
    list->setCurrentRow(entries_.empty() ? -1 : 0);
    showEntry(list->currentRow());
    list->setFocus();
}

// Accepts -1 for no selection. With three entries, row 0 enables only 次へ, row 2 only 前へ, and row
// -1 neither.
void CardViewer::showEntry(int row) {
    const int count = static_cast<int>(entries_.size());
    previousButton->setEnabled(row > 0);
    nextButton->setEnabled(row >= 0 && row + 1 < count);
    if (row < 0 || row >= count) {
        caption->clear();
        picture->setImage({}, paletteFailure_);
        return;
    }
    const PreviewEntry& entry = entries_[static_cast<std::size_t>(row)];
    const QString text = entryText(entry);
    picture->setAccessibleName(text);
    // Without a palette no picture can be coloured, so the card is not read again and the same
    // reason appears for each entry.
    if (!paletteFailure_.isEmpty()) {
        caption->setText(text);
        picture->setImage({}, paletteFailure_);
        return;
    }
    try {
        const DiskCard disk(card_);
        const SharedCardLock lock(card_);
        const PreviewPicture shown = previewPicture(disk.read(entry.file), disk.shown(entry.file));
        // Each byte of the image is an index into the colour table, so the decoded indices are
        // copied unchanged.
        QImage image(shown.width, shown.height, QImage::Format_Indexed8);
        image.setColorTable(colours_);
        // Copied row by row because QImage pads its lines to a multiple of four bytes: a picture 5
        // pixels wide has lines of 8 bytes, while the source rows follow each other without gaps.
        for (int y = 0; y < shown.height; ++y)
            std::copy_n(shown.indices.data() + static_cast<std::size_t>(y) * shown.width, shown.width,
                        image.scanLine(y));
        caption->setText(QStringLiteral("%1 (%2 × %3)").arg(text).arg(shown.width).arg(shown.height));
        picture->setImage(image);
    } catch (const std::exception& error) {  // a damaged or unreadable picture: said in its place
        caption->setText(text);
        picture->setImage({}, errorShown(error));
    }
}

// The shortcuts work even while the button is disabled, so the limit is checked here too. With no
// selection the row is -1 and nothing happens.
void CardViewer::showPrevious() {
    if (list->currentRow() > 0) list->setCurrentRow(list->currentRow() - 1);
}

// In an empty list -1 + 1 is not below 0, so the row stays as it is.
void CardViewer::showNext() {
    if (list->currentRow() + 1 < list->count()) list->setCurrentRow(list->currentRow() + 1);
}

} // namespace vesk::ui
