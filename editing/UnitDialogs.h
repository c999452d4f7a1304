// The catalog library's dialogs and tables that the plan editor's insertion, style and
// modification commands ask, one entry point each with the library's own signature. The
// application fills those the library offers; an empty one leaves its commands disabled. Tests
// answer them from a script.
#pragma once

#include "CString.h"

#include <functional>

struct SUnitDialogs
{
    // Cabinet and appliance insertion dialogs: catalog path, catalog file, table text in and
    // out, base folder; true on OK with the table text replaced.
    std::function<bool(const CString&, const CString&, CString&, const CString&)>
        DlgTabInsertCabinet;
    std::function<bool(const CString&, const CString&, CString&, const CString&)>
        DlgTabInsertAppliance;
    // The decoration browser: folder, file, table text in and out, modify; the status code, 0
    // when cancelled.
    std::function<int(const CString&, const CString&, CString&, const bool&)> DlgOrnelInsert;
    // Modification of a placed cabinet (table text, base folder) and appliance (table text).
    std::function<bool(CString&, const CString&)> DlgOrnelModUnit;
    std::function<bool(CString&)> DlgOrnelModAppliance;
    // The models dialog on the style text and the unit materials dialog on a table text.
    std::function<bool(CString&)> DlgModels2;
    std::function<bool(CString&)> DlgUnitMaterials;
    // A table with the material groups of a catalog's first model (empty path and file: the
    // default cabinet catalog).
    std::function<bool(const CString&, const CString&, CString&)> GetFirstModelMaterials;
};
