#pragma once
// The frame's table of pages: every page's id, and (in PageTable.cpp) how it is made. The
// frame makes the pages in this order at start-up. A new page is its own unit, its id here,
// its row in PageTable.cpp and its line in CMakeLists.txt.
#include <vector>

namespace vesk::ui {

class Page;
class WizardFlow;

enum class PageId {
    MakeData01,
    MakeData02,
    MakeData03,
    StatusForm,
    MainMenu,
    MakeCircleCheck01,
    MakeCircleCheck02,
    MakeDataTypeSelect,
    MakePcCheck01,
    MakePcCheck02,
    MakePcCheck03,
    MakePcCheck04,
};

struct PageRow {
    PageId id;
    Page* (*make)(WizardFlow& flow);  // a new page without a parent; the frame adopts it
};

// One row per page, in start-up order.
const std::vector<PageRow>& pageTable();

} // namespace vesk::ui
