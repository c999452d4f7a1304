// CDXFMeshFileLoader: the loader of the 3D blocks of units, appliances, handles and fittings.
//
// Blocks come as ASCII DXF files or as block documents (".xvl"), the XML form of the same
// content. The loader converts a DXF file into a block document in memory (ConvertToXML) or
// loads a block document (LoadXML), builds one layer of it as an engine mesh scaled to the size
// the caller asks for (CreateMeshFromXML) and gives the plan outlines of the block
// (GetPolylines). As the engine's mesh loader it reads ".dxf" files straight into a mesh
// (createMesh, through CDXFMeshReader), keeping nothing between calls.
//
// Block document: under the root, the groups "Face" (one per 3D face: "L" the layer, "P1" to
// "P4" the corners "x,y,z" in the DXF's own coordinates, a triangle repeating its third corner
// as "P4"), "Layer" ("L"), "Polyline" ("nVextex", and one "Point" child per point with "P"
// "x,y,0") and one "Scale" ("sx", "sy", "sz" the block's size as lengths with a unit, "Factor"
// and "Units" the unit symbol of the DXF's coordinates), in that order.
//
// Engine axes: a DXF point (x, y, z), multiplied by the scale axis by axis, becomes
// (-y, z, x) in the engine (y up).
//
// Ownership: the loader grabs the file system and the scene manager and drops them when it is
// destroyed; it owns its block document. A loader handed to the scene manager as a mesh loader
// should be made without the scene manager, which would otherwise hold it in a cycle. Every mesh it
// returns belongs to the caller ("the returned pointer should be dropped"); the loader keeps no
// reference to it.
#pragma once

#include "CString.h"
#include "Collections.h"
#include "archive/EngineHeaders.h"
#include "blocks/DXFLineReader.h"
#include "xml/XMLFile.h"

#include <memory>

class CDXFMeshFileLoader : public irr::scene::IMeshLoader
{
public:
    // An empty loader: scale (1, 1, 1), two-sided, no layers, an empty document. targetSize is
    // the size the block is stretched to along the DXF's x, y and z, in drawing units. Both
    // engine objects may be null (no DXF file can be opened by name then).
    CDXFMeshFileLoader(irr::io::IFileSystem* fileSystem, irr::scene::ISceneManager* sceneManager,
                       const irr::core::vector3df& targetSize);
    ~CDXFMeshFileLoader() override;
    CDXFMeshFileLoader(const CDXFMeshFileLoader&) = delete;
    CDXFMeshFileLoader& operator=(const CDXFMeshFileLoader&) = delete;

    // --- the engine's mesh loader -------------------------------------------------------------
    // True when the name contains ".dxf" (in this case) anywhere.
    bool isALoadableFileExtension(const irr::io::path& filename) const override;
    // Polygon meshes, polyface meshes and 3D faces of the file, read from where the engine put
    // the file, in the loader's scale. Null for a null file or any failure.
    irr::scene::IAnimatedMesh* createMesh(irr::io::IReadFile* file) override;
    // Every mesh is built inside one call and handed on, so there is nothing left to drop.
    virtual void ReleaseMeshes() {}

    // --- block documents ----------------------------------------------------------------------
    // Converts the DXF file (opened through the file system) into the block document and
    // appends its layers to the layer names. False when there is no file system or the file
    // cannot be opened (document and loaded name stay), or when the file is not understood
    // (the document is left empty, the loaded name cleared and GetFailure says why).
    bool ConvertToXML(const CString& fileName);
    // The same from a file already open; name becomes the loaded name.
    bool ConvertToXML(irr::io::IReadFile* file, const CString& name);
    // The block document of the file, converting it first when the name differs (without
    // regard to case) from the loaded name. Null for an empty name or a failed conversion.
    CXMLFileGenericNew* GetXML(const CString& fileName);
    // Loads a block document, plain or encoded, from the data archives (fromArchive) or from
    // disk, without a message; appends its layers to the layer names. The loaded name becomes
    // name. False for an empty name or a document that cannot be read (left empty).
    bool LoadXML(const CString& name, bool fromArchive);
    // The same with a block document already read, shared with others (the loader only reads
    // it): it becomes the loader's document until the next load or conversion. False for an
    // empty name or a null document (then the loader's document is left empty).
    bool UseXML(std::shared_ptr<CXMLFileGenericNew> document, const CString& name);
    // Sets the scale from a "Scale" element (null: nothing): target size / block size, times
    // the drawing units of one unit of "Units". A zero or missing size leaves the scale.
    void ApplyScale(const CXMLItem* scale);
    // The mesh of one layer (names compared without regard to case) of a block document in the
    // engine's axes, in the scale set by the document's "Scale". Two-sided loaders add each
    // face's reversed triangles over their own vertices. Null without a document, without
    // faces or when no face is on the layer. The returned pointer should be dropped.
    irr::scene::IAnimatedMesh* CreateMeshFromXML(CXMLFileGenericNew* document,
                                                 const CString& layerName);
    // Fills list (emptied first, without deleting what it held) with one new CPointArray per
    // "Polyline" of the document that has points, in engine axes. The caller owns the arrays.
    // False without a list, without polylines or when none has points.
    bool GetPolylines(CObList* list);

    // A DXF point in the engine's axes, in the loader's scale.
    irr::core::vector3df ToEngineAxes(const irr::core::vector3df& point) const;

    // The document loaded, converted or taken by UseXML.
    CXMLFileGenericNew& GetDocument() { return m_pShared ? *m_pShared : m_document; }
    // The layer names of every document converted or loaded, in order (never emptied).
    const CStringArray& GetLayerNames() const { return m_layerNames; }
    const CString& GetLoadedName() const { return m_strLoadedName; }
    // Why the last conversion failed; empty after one that succeeded.
    const CString& GetFailure() const { return m_strFailure; }
    // What the last conversion that succeeded left out, one line per kind with its count
    // ("<what>: <count>"); empty when nothing was.
    const CStringArray& GetDropped() const { return m_dropped; }
    bool IsTwoSided() const { return m_bTwoSided; }
    void SetTwoSided(bool twoSided) { m_bTwoSided = twoSided; }
    const irr::core::vector3df& GetScale() const { return m_vScale; }
    const irr::core::vector3df& GetTargetSize() const { return m_vTargetSize; }

private:
    bool Fail(const wchar_t* reason);
    void AppendDocumentLayers();
    void ReadLWPolyline(CDXFLineReader& reader);
    void ReadFace(CDXFLineReader& reader);
    // A table, after its code-0 "TABLE"; only the layer table is read, up to "ENDTAB" or any
    // other entity, which is left for the caller.
    void ReadTable(CDXFLineReader& reader);
    // A "Layer" element unless the name is empty or a reserved layer.
    void AddLayerElement(const CString& layer);
    // The layers of faces that have no "Layer" element yet.
    void AddFaceLayers();
    void ReadMeasures(CDXFLineReader& reader);

    CStringArray m_layerNames;
    CXMLFileGenericNew m_document;
    std::shared_ptr<CXMLFileGenericNew> m_pShared; // UseXML's document, in place of m_document
    bool m_bTwoSided = true;
    irr::io::IFileSystem* m_pFileSystem;
    irr::scene::ISceneManager* m_pSceneManager;
    irr::core::vector3df m_vScale{1, 1, 1};
    irr::core::vector3df m_vTargetSize;
    CString m_strLoadedName;
    CString m_strFailure;
    CStringArray m_dropped;
    CDXFDropList m_drops; // of the conversion running
};
