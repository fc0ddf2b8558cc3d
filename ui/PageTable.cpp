/*
 * Pairs page ids with functions that construct the pages, so the frame can build them by walking
 * the table without naming their classes.
 */
#include "ui/PageTable.h"

#include "ui/Window_MainMenu.h"
#include "ui/Window_MakeCircleCheck01.h"
#include "ui/Window_MakeCircleCheck02.h"
#include "ui/Window_MakeData01.h"
#include "ui/Window_MakeData02.h"
#include "ui/Window_MakeData03.h"
#include "ui/Window_MakeDataTypeSelect.h"
#include "ui/Window_MakePcCheck01.h"
#include "ui/Window_MakePcCheck02.h"
#include "ui/Window_MakePcCheck03.h"
#include "ui/Window_MakePcCheck04.h"
#include "ui/Window_StatusForm.h"

namespace vesk::ui {

namespace {
// Gives every page class a maker of the same signature, which fits PageRow; P must derive from
// Page and be constructible from the flow alone.
template <class P>
Page* make(WizardFlow& flow) {
    return new P(flow);
}
} // namespace

// The table is built on the first call and lives until exit, so the reference stays valid. An id
// without a row makes TMainForm::page throw.
const std::vector<PageRow>& pageTable() {
    static const std::vector<PageRow> table = {
        {PageId::MakeData01, make<TMakeData01>},
        {PageId::MakeData02, make<TMakeData02>},
        {PageId::MakeData03, make<TMakeData03>},
        {PageId::StatusForm, make<TStatusForm>},
        {PageId::MainMenu, make<TMainMenu>},
        {PageId::MakeCircleCheck01, make<TMakeCircleCheck01>},
        {PageId::MakeCircleCheck02, make<TMakeCircleCheck02>},
        {PageId::MakeDataTypeSelect, make<TMakeDataTypeSelect>},
        {PageId::MakePcCheck01, make<TMakePcCheck01>},
        {PageId::MakePcCheck02, make<TMakePcCheck02>},
        {PageId::MakePcCheck03, make<TMakePcCheck03>},
        {PageId::MakePcCheck04, make<TMakePcCheck04>},
    };
    return table;
}

} // namespace vesk::ui
