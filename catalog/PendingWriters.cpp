// Placeholders for writers of the catalog converter that are not written yet. Each one
// only logs that its file was left out. The build compiles a placeholder only for a writer
// that no other source file defines; this file goes once every writer exists.
#include "catalog/Form_DefMake.h"

namespace vesk {

#ifndef VESK_HAVE_WriteBlockFile
// Nothing is written to the path, so a file already standing there keeps its contents. The
// parameters have no names because the body uses none of them.
void TDefMake::WriteBlockFile(const CatalogTable&, const fs::path&) { status_.log("L_Block.dat は未実装のため省略"); }
#endif
#ifndef VESK_HAVE_WriteMapPosFile
// The full writer replaces a matched block name in field 0 by its slot number and refills
// state.spacePositions. Here the table, though taken by non-const reference, and that state both
// stay as they were, so a step that runs later still finds the names in field 0.
void TDefMake::WriteMapPosFile(CatalogTable&, const fs::path&, const fs::path&) {
    status_.log("L_MapPos.dat は未実装のため省略");
}
#endif
#ifndef VESK_HAVE_WriteMapFile
// state.mapKeys is neither cleared nor filled here, whereas the full writer rebuilds it from the
// *ComiketMap rows.
void TDefMake::WriteMapFile(const CatalogTable&, const fs::path&) { status_.log("L_Map.dat は未実装のため省略"); }
#endif
#ifndef VESK_HAVE_WriteAreaFile
void TDefMake::WriteAreaFile(const CatalogTable&, const fs::path&) { status_.log("L_Area.dat は未実装のため省略"); }
#endif
#ifndef VESK_HAVE_WriteAreaWideFile
void TDefMake::WriteAreaWideFile(const CatalogTable&, const fs::path&) {
    status_.log("L_KArea.dat は未実装のため省略");
}
#endif
#ifndef VESK_HAVE_WriteBlockAreaFile
void TDefMake::WriteBlockAreaFile(const CatalogTable&, CatalogTable&, const fs::path&, const fs::path&,
                                  const fs::path&, const fs::path&) {
    status_.log("I_Block.dat は未実装のため省略");
}
#endif
#ifndef VESK_HAVE_WritePageIndex
void TDefMake::WritePageIndex(const fs::path&) { status_.log("L_Page.dat は未実装のため省略"); }
#endif
#ifndef VESK_HAVE_WriteBlockTops
void TDefMake::WriteBlockTops(const fs::path&, const fs::path&, const fs::path&) {
    status_.log("L_BlkTop.dat は未実装のため省略");
}
#endif
#ifndef VESK_HAVE_WriteCircleList
int TDefMake::WriteCircleList(int, int32_t, const fs::path&, const fs::path&) {
    status_.log("C_List.dat は未実装のため省略");
    // The result is the row count of mainTable, not a count of records written: 300 rows give 300.
    return static_cast<int>(mainTable.size());
}
#endif
#ifndef VESK_HAVE_FinishCircleFiles
// One writer covers three files, so a single log line names them all.
void TDefMake::FinishCircleFiles() { status_.log("MLMax.dat, Config.dat, L_DayTop.dat は未実装のため省略"); }
#endif
#ifndef VESK_HAVE_WriteCircleInfo
int TDefMake::WriteCircleInfo(const fs::path&, const fs::path&) {
    status_.log("C_Info.dat は未実装のため省略");
    // As in WriteCircleList, the number comes from the rows held in memory and not from any
    // output.
    return static_cast<int>(mainTable.size());
}
#endif
#ifndef VESK_HAVE_WriteFullText
void TDefMake::WriteFullText(int32_t, const fs::path&) { status_.log("D_Full.dat は未実装のため省略"); }
#endif
#ifndef VESK_HAVE_WriteCheckFile
void TDefMake::WriteCheckFile(const CatalogTable&, const fs::path&) { status_.log("Check.dat は未実装のため省略"); }
#endif
#ifndef VESK_HAVE_WriteMemoFile
void TDefMake::WriteMemoFile(const CatalogTable&, const fs::path&) { status_.log("C_Memo.dat は未実装のため省略"); }
#endif
#ifndef VESK_HAVE_WritePurchaseFile
void TDefMake::WritePurchaseFile(const CatalogTable&, const fs::path&) { status_.log("D_Buy.dat は未実装のため省略"); }
#endif

} // namespace vesk
