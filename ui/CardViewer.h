#pragma once
// CardViewer: the window "カードの画像" that shows a card's pictures as vesk-cli preview
// draws them (previewEntries, previewPicture, the card's palette): a list of the cut pages,
// hall maps and mini maps to pick from, the picture fitted to the window, the buttons 前へ,
// 次へ and 閉じる, and the arrow keys. It reads the card folder (VESK_DS), never the work tree.
#include <filesystem>
#include <vector>

#include <QImage>
#include <QWidget>

#include "cardcheck/CardPreview.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vesk::ui {

// A picture drawn as large as its place allows, its proportions kept.
class FittedPicture : public QWidget {
public:
    explicit FittedPicture(QWidget* parent);
    void setImage(const QImage& image, const QString& failure = {});
    const QImage& image() const { return image_; }
    // Where the picture is drawn inside the widget.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    QString failure_;  // shown instead of a picture that could not be read
};

class CardViewer : public QWidget {
    Q_OBJECT
public:
    explicit CardViewer(QWidget* parent = nullptr);

    // Reads the card's list of pictures and its palette, and shows the first picture.
    void open(const std::filesystem::path& card);
    // True when the card folder holds any picture the viewer shows.
    static bool holdsPictures(const std::filesystem::path& card);

    QListWidget* list;
    FittedPicture* picture;
    QLabel* caption;  // what the picture is, and its size in pixels
    QPushButton* previousButton;  // 前へ
    QPushButton* nextButton;      // 次へ
    QPushButton* closeButton;     // 閉じる

    // The picture shown, at its own size (palette colours).
    QImage shownImage() const { return picture->image(); }

public slots:
    void showPrevious();
    void showNext();

private:
    void showEntry(int row);

    std::filesystem::path card_;
    std::vector<PreviewEntry> entries_;
    QVector<QRgb> colours_;
    QString paletteFailure_;
};

// The list's text for a picture: "1日目 2ページ", "1日目 地図 E123", "1日目 ミニ地図 E123".
QString entryText(const PreviewEntry& entry);

} // namespace vesk::ui
