// The entry points of Orvex, the catalog library. The caller owns every argument; the library
// keeps no pointer to one after it returns.
#pragma once

#include "CString.h"
#include "Collections.h"
#include "PlatformApi.h"

// The host's records of a door or window and of the wall it goes into (scene/arch).
struct tagOpeningStruct;
struct tagOpeningLimits;
struct tagMaterialStruct;

// Sets the library up once, before any other call: settings of the product and version.
VLCR_EXPORT void SetKeyBw2000Orvex(const CString& product, const CString& version);

// The small dialogs. Each returns with the caller's resource module current again.
// Asks for a turn; true with the angle (degrees, signed by the sense chosen) after OK, false
// with the angle untouched.
VLCR_EXPORT bool DlgRotate(double* angle);
// Asks for a move step starting from the distance: the direction code (0 to 3 in the plan: up,
// down, left, right; 4 and 5 in height: up, down) with the typed distance, or -1 with the
// distance untouched.
VLCR_EXPORT int DlgMove(double* distance);
// Asks for one value under the prompt: the text in text mode, else the value; true when it was
// confirmed (and the value written).
VLCR_EXPORT bool BwPide(const CString& prompt, CString* text, double* value, const bool& textMode);
// Offers the four right angles and a typed angle; the chosen one is written through angle. mode
// chooses the pictures (0, -1, -2, any other). True when confirmed.
VLCR_EXPORT bool UnitRotation(double* angle, const int& mode);

// The decoration browser on the table's decoration tab (made when missing): folder is the
// decoration catalog's folder under the data folder ("catalog/accessories"), file its name.
// The insertion status (`EInsertionStatus` of InsertionProtocol.h: left, right, by hand, take
// back, pick base) with the table's text replaced by the table with the chosen item and its
// protocol items; 0 on Cancel, the text untouched. modify: change a placed item instead of
// inserting one.
VLCR_EXPORT int DlgOrnelInsert(const CString& folder, const CString& file, CString& table,
                               const bool& modify);

// The appliances, on the library's appliance table (its text, in and out), whose first "Tab" is
// the appliance. DlgTabInsertAppliance: a free-standing appliance chosen by kind, catalog and
// model and placed with the insertion pad; true after a placement with the table holding the
// appliance and the protocol items of InsertionProtocol.h (the status: left, right, above,
// below, by hand, take back, limit, pick base; the distances, the multiple flag and the
// reference); path, file and base folder are not used (the dialog picks the catalog). False
// on Cancel or without the appliance browser, the text untouched. DlgOrnelModAppliance: the
// placed appliance changed to another model, its typed elevation kept; true with the table
// and its "Reference", false on Cancel, for a table whose first tab is no appliance or without
// the appliance browser, the text untouched.
VLCR_EXPORT bool DlgTabInsertAppliance(const CString& path, const CString& file, CString& table,
                                       const CString& baseFolder);
VLCR_EXPORT bool DlgOrnelModAppliance(CString& table);
// The cabinet browser on the table's cabinet tabs (the first and second cabinet, made when
// missing, and the appliances built in): the catalog is the first cabinet tab's, else the
// catalogs index's default cabinet catalog, else path and file (a folder under the base
// folder's "Catalog"; an empty base folder is the data folder). True after a placement button
// with the table's text replaced by the table with the chosen cabinet and the protocol items
// of InsertionProtocol.h (the status: left, right, by hand, take back, pick base; the
// distances, the multiple flag and the drawing units per metre); false on Cancel with the
// text untouched.
VLCR_EXPORT bool DlgTabInsertCabinet(const CString& path, const CString& file, CString& table,
                                     const CString& baseFolder);
// A placed cabinet changed: its table's tabs (the cabinet, a second cabinet, the appliances
// built in) get other models, measures, doors and mouldings; a new model keeps the
// modifications and options switched on before. The catalog is the first cabinet tab's (under
// the base folder's "Catalog"; an empty base folder is the data folder). True with the changed
// table; false on Cancel, or without a dialog when the catalog cannot be opened or does not
// hold the tab's reference, the text untouched.
VLCR_EXPORT bool DlgOrnelModUnit(CString& table, const CString& baseFolder);

// The door and window of a wall: the user picks a type of the doors library and its size (a
// window also its elevation); on OK the record (in drawing units) is filled and true comes
// back. A size beyond the limits (may be null: none) is refused in the dialog; Cancel leaves
// the record untouched. Neither pointer is kept.
VLCR_EXPORT bool ArqDoor(tagOpeningStruct* record, tagOpeningLimits* limits);
VLCR_EXPORT bool ArqWindow(tagOpeningStruct* record, tagOpeningLimits* limits);
// The "ID" of the door (window) type of the doors library that the record names, the one the
// dialog opens on: by its name in any language, else by its model file; empty when none does.
VLCR_EXPORT CString ArqOpeningTypeOf(const tagOpeningStruct& record, bool window);
// The material of a wall, pillar or floor: the user picks a material of the record's library
// ("0" Lib/Arch, "1" common, "2" user), an angle and a tile size; on OK the record is filled,
// texture and bump receive the material's picture paths ("common/Material/High/<name>" and
// ".../Bump/<name>") and applyAll whether the choice is for every wall. False on Cancel (all
// untouched) or when the chosen material cannot be found again. mode is kept for the caller.
// texture comes in as the surface's picture (empty: none known): when the record's name finds
// no material, the dialog opens on the material of that picture, and on none when no library
// has it (OK without a choice then gives false).
VLCR_EXPORT bool ArqTileMaterialNew(tagMaterialStruct* record, CString& texture, const int& mode,
                                    CString& bump, bool& applyAll);

// The kitchen's model on a cabinet table (its text, in and out). Each returns true after OK with
// the table's text replaced by the table holding the choices as protocol items ("StyleID",
// "FrontNumberID", "FinishDoorID", "FinishCaseID", "HandleNumberID"), false with the text
// untouched. DlgModels2: model, finish, carcase, handle and worktop ("CounterMaterial", "ApplyAll");
// an empty text starts from GetFirstModelMaterials. DlgUnitMaterials: door model, handle and
// eight material layers from the universal catalog and the common materials ("ApplyAll"); an
// empty text as DlgModels2. DlgModels: model, finish, doors, handle and carcase from lists; the
// table's other protocol items stay. DlgModels2 and DlgModels show a message and give false
// when no catalog offers models.
VLCR_EXPORT bool DlgModels2(CString& table);
VLCR_EXPORT bool DlgUnitMaterials(CString& table);
VLCR_EXPORT bool DlgModels(CString& table);

// Answers without dialogs. None shows a message: what would have been shown is written to
// standard error. Each returns true when it wrote its output.
// The whole cabinet table of the catalog's cabinet reference (path: the catalog's folder under
// the data folder's "Catalog", may be empty; file: with or without ".xml"). An empty reference
// gives false with table untouched; any other failure false with table emptied.
VLCR_EXPORT bool GetXMLTabCabinet(const CString& path, const CString& file,
                                  const CString& reference, CString& table);
// The same for the first reference without its hinge side and its own appliances, then one
// appliance tab per further reference found among the catalog's appliances (others skipped).
VLCR_EXPORT bool GetXMLTabCabinetAppliance(const CString& path, const CString& file,
                                           const CStringArray& references, CString& table);
// A table holding the material groups of the catalog's first model (empty path or file: the
// catalogs index's default cabinet catalog). The same catalog always gives the same text.
VLCR_EXPORT bool GetFirstModelMaterials(const CString& path, const CString& file, CString& table);
// A document of one "Material": library 0 Lib/Arch, 1 common, 2 user.
VLCR_EXPORT bool GetMaterialBuffer(const int& library, const CString& name, CString& material);
VLCR_EXPORT bool GetMaterialFromCommon(const CString& name, CString& material);
