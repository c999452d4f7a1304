// Turns the room wizard's document into a room: walls and floor through the architecture,
// doors and windows on those walls, and the units the wizard placed through the plan editor.
// The wizard and catalog libraries are reached through the entry points the application hands
// in, so the import runs (and is tested) without them.
#pragma once

#include "CString.h"
#include "Collections.h"


class CArchitecture;
class CPlanEditor;
class CXMLDataList;
class CXMLFileGenericNew;
class CXMLItem;
enum class EWizardBufferPage : int;

struct SWizardEntryPoints
{
    // The wizard itself: true and the document's text on finishing.
    bool (*runWizard)(CString& xml) = nullptr;
    // The outline's corners and wall flags from the wrapped "Profile" list.
    bool (*readOutline)(CString& text, CStringArray& coordinates, CStringArray& flags,
                        int& index) = nullptr;
    // The catalog's tables: one reference; several (a cabinet first, then its appliances).
    bool (*getTable)(const CString& path, const CString& file, const CString& reference,
                     CString& table) = nullptr;
    bool (*getTableWithAppliances)(const CString& path, const CString& file,
                                   const CStringArray& references, CString& table) = nullptr;
    bool (*getFirstModelMaterials)(const CString& path, const CString& file,
                                   CString& table) = nullptr;
};

class CWizardImport
{
public:
    CWizardImport();
    ~CWizardImport();
    CWizardImport(const CWizardImport&) = delete;
    CWizardImport& operator=(const CWizardImport&) = delete;

    void SetArchitecture(CArchitecture* architecture) { m_pArchitecture = architecture; }
    void SetPlanEditor(CPlanEditor* plan) { m_pPlan = plan; }
    void SetEntryPoints(const SWizardEntryPoints& entries) { m_Entries = entries; }
    const SWizardEntryPoints& GetEntryPoints() const { return m_Entries; }

    // The wizard, then, when it gave a room: the room and the plan emptied (replaceRoom), the
    // materials and sizes from the preferences, and the import of its document. False when
    // nothing was imported (no architecture, cancelled, empty result): then nothing changed.
    bool Run(bool replaceRoom);
    // The import of a wizard document's text with the given wall sizes: the walls and floor
    // when the outline can be read, then openings and units whose wall point exists.
    void Import(const CString& xml);

    // Steps of the import, public for the tests.
    bool ReadOutline();
    void CopyWallLengths(CXMLDataList* profiles);
    void AddWizardOpenings();
    bool AddWizardOpening(CXMLItem* item);
    void AddWizardFurniture();
    bool PlaceWizardItem(CXMLItem* item, const CString& path, const CString& file);

    // Document look-ups.
    CXMLDataList* GetWizardPageItems(EWizardBufferPage page);
    CXMLItem* GetOutlineProfile();
    CXMLItem* FindProfilePoint(const CString& id);
    bool HasWizardOpenings();

    // "u x v" of a material preference into its two tile sizes in drawing units; the text is
    // split at the "x" and both halves trimmed, so "60cmx30cm" reads as "60cm x 30cm" does.
    // False, leaving them, without an "x".
    static bool ReadTileSizes(const CString& measures, double& x, double& y);

    double m_dWallHeight = 250.0;
    double m_dWallThickness = 7.0;
    CString m_strResult;
    CStringArray m_Coordinates;
    CStringArray m_Flags;
    // Filled once with the first model's materials and reused by every run.
    CString m_strDefaultMaterials;

private:
    void ReadPreferences();

    CArchitecture* m_pArchitecture = nullptr;
    CPlanEditor* m_pPlan = nullptr;
    SWizardEntryPoints m_Entries;
    CXMLFileGenericNew* m_pDocument = nullptr;
};
