#include "ui/Page.h"

namespace vesk::ui {

// The window caption is empty, so a page adds nothing to the frame's title.
Page::Page(WizardFlow& flow, const char* objectName) : flow_(flow) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QString());
}

void Page::gather(WizardChoices&) const {}

} // namespace vesk::ui
