/*
 * Keeps both colours of a panel in the widget's own palette, so what is drawn and what is read
 * back are the same data.
 */
#include "colour_editor/ColourPanel.h"

namespace pellaro {

namespace {

QColor toQColor(ColourValue c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

ColourValue fromQColor(const QColor& c) {
    return colourOf(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                    static_cast<std::uint8_t>(c.blue()));
}

} // namespace

ColourPanel::ColourPanel(QWidget* parent) : QLabel(QStringLiteral("テスト"), parent) {
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // Without this the label would not paint its Window colour, and the back colour would not
    // show.
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
}

ColourValue ColourPanel::backColour() const { return fromQColor(palette().color(QPalette::Window)); }
ColourValue ColourPanel::textColour() const { return fromQColor(palette().color(QPalette::WindowText)); }

void ColourPanel::setBackColour(ColourValue c) {
    // Changing a copy of the whole palette keeps the text colour, which sits in another role.
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(masked(c)));
    setPalette(p);
}

void ColourPanel::setTextColour(ColourValue c) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, toQColor(masked(c)));
    setPalette(p);
}

} // namespace pellaro
