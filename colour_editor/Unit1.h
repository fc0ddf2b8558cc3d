#pragma once
// The colour editor's one window: nine check colours to edit, reading back colours from a
// check list CSV, and writing vesk_chk.col.
#include <array>
#include <QWidget>

#include "colour_editor/CheckColours.h"
#include "colour_editor/EditorPrompts.h"

namespace pellaro {

class ColourPanel;

// Window caption and application name.
inline constexpr const char* kEditorTitle = "VESK-DS チェックカラー変更";

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(EditorPrompts& prompts, QWidget* parent = nullptr);

    // The colours as the panels hold them (index 0 = colour 1).
    CheckColourSet colours() const;
    ColourPanel* panel(int n) const { return panels_[n - 1]; }

    // True when a colour differs from those last saved (at start: the defaults). Reading a
    // check list is an edit like any other: it never counts as a save.
    bool modified() const { return colours() != kept_; }

    void FormCreate();
    void Button10Click();  // 標準設定に戻す
    void Button1Click();   // チェックリスト読込
    void Button2Click();   // データ変換
    // 変更: back colour / text colour of colour 1..9
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void Button15Click();
    void Button16Click();
    void Button17Click();
    void Button18Click();
    void Button19Click();
    void Button20Click();
    void Button21Click();

protected:
    // With unsaved changes asks "変更を保存しますか？": はい saves (a cancelled save dialog
    // keeps the window open), いいえ closes, キャンセル keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    // The save of Button2Click; false when the user cancelled the dialog or the save failed.
    bool saveColourFile();
    void editBack(int n);
    void editText(int n);
    void showError(const std::exception& e);

    EditorPrompts& prompts_;
    std::array<ColourPanel*, kCheckColourCount> panels_{};
    CheckColourSet kept_{};  // the colours as last saved (at start: the defaults)
};

} // namespace pellaro
