#pragma once
// The panel that shows one check colour: its background is the back colour, its caption
// "テスト" is drawn in the text colour. The panels are the editor's only store of the colours.
#include <QLabel>

#include "colour_editor/CheckColours.h"

namespace pellaro {

class ColourPanel : public QLabel {
    Q_OBJECT

public:
    explicit ColourPanel(QWidget* parent = nullptr);

    ColourValue backColour() const;
    ColourValue textColour() const;
    // Both store the colour through the mask.
    void setBackColour(ColourValue c);
    void setTextColour(ColourValue c);
};

} // namespace pellaro
