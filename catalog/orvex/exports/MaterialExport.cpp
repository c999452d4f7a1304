// The wall material entry point: the three materials libraries and the tile sizes handed to
// the dialog with the caller's record; after OK the chosen material's texture and bump paths.
#include "OrvexExports.h"

#include "DlgArqMaterial.h"
#include "OpeningRecords.h"
#include "exports/DialogExportFrame.h"
#include "materials/Materials.h"
#include "LibraryData.h"
#include "MaterialChoice.h"

// Lets the user choose a wall material on the caller's own record, then turns that choice into
// picture paths. Once OK is pressed, the record's library code and name are searched again in the
// loaded libraries. The outputs texture, bump and applyAll are assigned together at the end, so
// every false return leaves these three as they came in.
bool ArqTileMaterialNew(tagMaterialStruct* record, CString& texture, const int& mode, CString& bump,
                        bool& applyAll)
{
    COrvexDialogFrame frame;
    EnsureArchMaterials();
    CDlgArqMaterial dialog;
    dialog.m_pArchMaterials = g_ArchMaterials;
    dialog.m_pCommonMaterials = g_CommonMaterials;
    dialog.m_pUserMaterials = g_UserMaterials;
    dialog.m_pTiles = &g_Tiles;
    dialog.m_pMaterial = record;
    dialog.m_nMode = mode;
    dialog.m_strSurfaceTexture = texture;
    if (dialog.DoModal() != IDOK || !record)
        return false;

    const struct
    {
        const wchar_t* code;
        CCommonXMLMaterial* document;
    } libraries[] = {{L"0", g_ArchMaterials}, {L"1", g_CommonMaterials}, {L"2", g_UserMaterials}};
    for (const auto& library : libraries)
    {
        // A code other than "0", "1" or "2" matches no row and ends in the final false.
        if (record->library != library.code)
            continue;
        const CXMaterial* material =
            library.document ? FindMaterialInKinds(
                                   record->name, CCommonXMLMaterial::GetKindList(library.document))
                             : nullptr;
        // A miss ends the search here; the other libraries are not tried for the same name.
        if (!material)
            return false;
        const CString folder = MaterialPictureFolder(library.code);
        // The names are appended directly to the folder: A_41 "oak.jpg" gives folder + "oak.jpg",
        // and A_3 "oak_b.jpg" gives folder + "Bump/oak_b.jpg".
        texture = folder + material->GetAttribute(L"A_41");
        bump = folder + L"Bump/" + material->GetAttribute(L"A_3");
        applyAll = dialog.m_bApplyAll;
        return true;
    }
    return false;
}
