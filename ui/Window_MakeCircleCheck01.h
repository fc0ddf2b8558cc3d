#pragma once
// TMakeCircleCheck01: the first page of the check list import: the check list CSV.
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMainForm;

class TMakeCircleCheck01 : public QWidget {
    Q_OBJECT
public:
    explicit TMakeCircleCheck01(TMainForm& frame);

    QGroupBox* GroupBox1;
    QLineEdit* Edit1;      // the file box
    QPushButton* Button3;  // "ファイル選択"
    QPushButton* Button1;  // "次へ"
    QPushButton* Button2;  // "戻る"

    static const QString kDialogTitle;
    static const QStringList kDialogFilters;

public slots:
    void Button3Click();
    void Edit1Change();
    void Button1Click();
    void Button2Click();

private:
    TMainForm& frame_;
};
