#pragma once
// Answers a real modal dialog from inside its own event loop: the tests of the real prompts
// open Qt's message boxes and file and colour dialogs offscreen and look at them as shown.
// Header only: used by the Qt test programs alone.
#include <functional>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace vesk::test {

// Once a modal dialog of type T other than `besides` is open, calls act(dialog) once.
template <class T>
void onNextModal(std::function<void(T*)> act, QWidget* besides = nullptr) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QPointer<QWidget> skip(besides);
    QObject::connect(timer, &QTimer::timeout, [timer, skip, act = std::move(act)] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog == skip.data()) return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

// The texts of the labels inside a widget.
inline QStringList labelTexts(const QWidget* widget) {
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>()) texts << label->text();
    return texts;
}

// What a test looks at in a file or colour dialog: its title, whether it is Qt's own (not a
// platform's native one) and the texts of its labels.
struct DialogLook {
    QString title;
    bool qtsOwn = false;
    QStringList labels;
};
template <class Dialog>
DialogLook lookAt(const Dialog* dialog) {
    return {dialog->windowTitle(), dialog->testOption(Dialog::DontUseNativeDialog), labelTexts(dialog)};
}

} // namespace vesk::test
