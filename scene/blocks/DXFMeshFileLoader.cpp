/*
 * Turns block documents into engine geometry and keeps the current document, its loaded name, the
 * gathered layer names and the scale between calls. LoadXML and UseXML set the document;
 * CreateMeshFromXML and GetPolylines then apply its "Scale" before passing points through
 * ToEngineAxes. That order matters because the scale lives in the loader and stays until another
 * one replaces it. createMesh leaves the document alone and hands the file and the current scale
 * to a CDXFMeshReader.
 */
#include "blocks/DXFMeshFileLoader.h"

#include "archive/ArchiveDocuments.h"
#include "blocks/BlockMeshBuilder.h"
#include "blocks/DXFMeshReader.h"
#include "blocks/EngineRef.h"
#include "geometry/PlaneGeometry.h"
#include "text/TextConvert.h"
#include "text/ValueText.h"
#include "units/OrnelUnit.h"

#include <cmath>

using irr::core::vector3df;

CDXFMeshFileLoader::CDXFMeshFileLoader(irr::io::IFileSystem* fileSystem,
                                       irr::scene::ISceneManager* sceneManager,
                                       const vector3df& targetSize)
    : m_pFileSystem(fileSystem), m_pSceneManager(sceneManager), m_vTargetSize(targetSize)
{
    if (m_pFileSystem)
        m_pFileSystem->grab();
    if (m_pSceneManager)
        m_pSceneManager->grab();
}

CDXFMeshFileLoader::~CDXFMeshFileLoader()
{
    ReleaseMeshes();
    if (m_pFileSystem)
        m_pFileSystem->drop();
    if (m_pSceneManager)
        m_pSceneManager->drop();
}

bool CDXFMeshFileLoader::isALoadableFileExtension(const irr::io::path& filename) const
{
    return filename.find(".dxf") >= 0;
}

irr::scene::IAnimatedMesh* CDXFMeshFileLoader::createMesh(irr::io::IReadFile* file)
{
    if (!file)
        return nullptr;
    // The reader lives for this call alone, so its layer names, failure text and drop counts go
    // with it; the caller sees just a mesh or null.
    CDXFMeshReader reader(file, m_vScale);
    return reader.Read();
}

vector3df CDXFMeshFileLoader::ToEngineAxes(const vector3df& point) const
{
    // With a scale of 2 on each axis, the DXF point (1, 2, 3) becomes (-4, 6, 2): a coordinate
    // takes the factor of its own DXF axis, then changes place.
    return vector3df(-point.Y * m_vScale.Y, point.Z * m_vScale.Z, point.X * m_vScale.X);
}

bool CDXFMeshFileLoader::ConvertToXML(const CString& fileName)
{
    if (!m_pFileSystem)
        return false;
    const std::unique_ptr<char[]> path = ToMultiByteCopy(fileName);
    CEngineRef<irr::io::IReadFile> file(m_pFileSystem->createAndOpenFile(path.get()));
    if (!file)
        return false;
    return ConvertToXML(file.Get(), fileName);
}

CXMLFileGenericNew* CDXFMeshFileLoader::GetXML(const CString& fileName)
{
    if (fileName.IsEmpty())
        return nullptr;
    // When the names match, no conversion runs and the current document is returned, whether it
    // came from a DXF file, LoadXML or UseXML.
    if (!EqualNoCase(fileName.Str(), m_strLoadedName.Str()) && !ConvertToXML(fileName))
        return nullptr;
    return &GetDocument();
}

bool CDXFMeshFileLoader::LoadXML(const CString& name, bool fromArchive)
{
    if (name.IsEmpty())
        return false;
    // GetDocument prefers a shared document, so it has to go first; otherwise AppendDocumentLayers
    // would list the layers of the old one.
    m_pShared.reset();
    m_document.Clear();
    const bool loaded =
        fromArchive ? LoadArchiveXML(name, &m_document, false) : m_document.Open(name, false);
    if (loaded)
        AppendDocumentLayers();
    m_strLoadedName = name;
    return loaded;
}

bool CDXFMeshFileLoader::UseXML(std::shared_ptr<CXMLFileGenericNew> document, const CString& name)
{
    if (name.IsEmpty())
        return false;
    // Emptied so that a null document leaves GetDocument with an empty one, not with the content
    // of an earlier load.
    m_document.Clear();
    m_pShared = std::move(document);
    if (m_pShared)
        AppendDocumentLayers();
    m_strLoadedName = name;
    return m_pShared != nullptr;
}

void CDXFMeshFileLoader::AppendDocumentLayers()
{
    CXMLItem* root = GetDocument().FindRoot();
    CXMLDataList* layers = root ? root->FindChildList(L"Layer") : nullptr;
    if (!layers)
        return;
    for (POSITION pos = layers->GetHeadPosition(); pos;)
    {
        if (const CXMLItem* layer = layers->GetNext(pos))
            m_layerNames.Add(layer->GetAttribute(L"L"));
    }
}

void CDXFMeshFileLoader::ApplyScale(const CXMLItem* scale)
{
    if (!scale)
        return;
    // All three sizes are checked before the scale is written, so one bad axis leaves the old
    // scale whole.
    double size[3] = {};
    const wchar_t* names[3] = {L"sx", L"sy", L"sz"};
    for (int axis = 0; axis < 3; ++axis)
    {
        size[axis] = COrnelUnit(scale->GetAttribute(names[axis])).GetDrawingValue();
        if (size[axis] == 0.0 || !std::isfinite(size[axis]))
            return;
    }
    const double unit =
        ConvertLength(ParseUnitSymbol(scale->GetAttribute(L"Units")), 1.0, kUnitDrawing);
    // For a target of 100, a block size of 50 and a DXF unit worth 10 drawing units, the factor is
    // 100 / 50 * 10 = 20; a block 5 DXF units long then comes out 100 long.
    m_vScale.X = static_cast<float>(m_vTargetSize.X / size[0] * unit);
    m_vScale.Y = static_cast<float>(m_vTargetSize.Y / size[1] * unit);
    m_vScale.Z = static_cast<float>(m_vTargetSize.Z / size[2] * unit);
}

irr::scene::IAnimatedMesh* CDXFMeshFileLoader::CreateMeshFromXML(CXMLFileGenericNew* document,
                                                                 const CString& layerName)
{
    CXMLItem* root = document ? document->FindRoot() : nullptr;
    if (!root)
        return nullptr;
    if (const CXMLDataList* scale = root->FindChildList(L"Scale"))
        ApplyScale(scale->GetFirstItem());
    const CXMLDataList* faces = root->FindChildList(L"Face");
    if (!faces)
        return nullptr;
    CBlockMeshBuilder builder;
    for (POSITION pos = faces->GetHeadPosition(); pos;)
    {
        const CXMLItem* face = faces->GetNext(pos);
        if (!face || !EqualNoCase(face->GetAttribute(L"L").Str(), layerName.Str()))
            continue;
        vector3df corners[4];
        const wchar_t* names[4] = {L"P1", L"P2", L"P3", L"P4"};
        for (int k = 0; k < 4; ++k)
            corners[k] = ToEngineAxes(StringToVector(face->GetAttribute(names[k])));
        // A triangle carries its third corner again as P4, so a fourth corner that differs from
        // the third marks a quad.
        builder.AddFace(corners, PointsDiffer(corners[3], corners[2]), m_bTwoSided);
    }
    return builder.Finish();
}

bool CDXFMeshFileLoader::GetPolylines(CObList* list)
{
    CXMLItem* root = list ? GetDocument().FindRoot() : nullptr;
    const CXMLDataList* polylines = root ? root->FindChildList(L"Polyline") : nullptr;
    if (!polylines || polylines->IsEmpty())
        return false;
    if (const CXMLDataList* scale = root->FindChildList(L"Scale"))
        ApplyScale(scale->GetFirstItem());
    // Emptied only here, so a document without polylines returns false with the list as it was.
    list->RemoveAll();
    for (POSITION pos = polylines->GetHeadPosition(); pos;)
    {
        const CXMLItem* polyline = polylines->GetNext(pos);
        const CXMLDataList* points = polyline ? polyline->FindChildList(L"Point") : nullptr;
        if (!points || points->IsEmpty())
            continue;
        // Polylines without points are skipped before this allocation, so each array made here
        // reaches the list and nothing has to be freed on the way.
        CPointArray* array = new CPointArray;
        for (POSITION at = points->GetHeadPosition(); at;)
        {
            if (const CXMLItem* point = points->GetNext(at))
                array->Add(ToEngineAxes(StringToVector(point->GetAttribute(L"P"))));
        }
        list->AddTail(array);
    }
    return !list->IsEmpty();
}
