#include "OrvexExports.h"

#include "archive/ArchiveFileSystem.h"
#include "catalogs/CatalogCache.h"
#include "catalogs/VarLabels.h"
#include "labels/ArchiveDamageReport.h"
#include "labels/XLabels.h"
#include "settings/KeyBw2000.h"
#include "settings/Settings.h"
#include "LibraryData.h"

namespace
{
// The catalogs already read point at the texts of their variables in the text table, which
// was just read again: they are bound to the new one (no message: each was checked once).
void RebindCachedCatalogLabels()
{
    for (POSITION pos = g_CatalogList.GetHeadPosition(); pos;)
    {
        const auto* entry =
            dynamic_cast<const CBw7CatalogListA::CItemBw7CatalogListA*>(g_CatalogList.GetNext(pos));
        CBw7CatalogA* catalog = entry ? entry->GetCatalog() : nullptr;
        if (!catalog)
            continue;
        SetVarLabels(GetCatalogLabelTable(), *catalog);
        if (CXMLItem* root = catalog->FindRoot())
            CheckVarLabelsBelow(root, catalog->m_varsGroup, [](CXItemVar&) {});
    }
}
} // namespace

void SetKeyBw2000Orvex(const CString& product, const CString& version)
{
    const CString previousFolder = g_strDataFolder;
    {
        CKeyBw2000 settings(product, version);
    }
    // What the library read from another data folder (its catalogs index, catalogs, grids,
    // browser levels, materials) is not this folder's: it is read again when next needed.
    if (g_strDataFolder != previousFolder)
        ResetLibraryData();
    g_strLabelFile = L"data\\xlabels.xml";
    // Nothing is reported: without archives or texts every lookup falls back to the code's text.
    OpenArchiveFileSystem();
    MountDataArchives(g_strDataFolder, kOrvexArchives);
    LoadArchiveLabelTable();
    // A damaged entry that the library's dialogs meet later is named, once per archive.
    InstallArchiveDamageReport();
    RebindCachedCatalogLabels();
}
