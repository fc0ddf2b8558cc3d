#pragma once
// A titled group of radio buttons with one chosen item, laid out in columns filled top to
// bottom.
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace vesk::ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent = nullptr);

    int itemIndex() const;  // -1 when none is chosen
    void setItemIndex(int index);
    QRadioButton* item(int index) const { return buttons_.value(index); }
    int count() const { return buttons_.size(); }

private:
    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
};

} // namespace vesk::ui
