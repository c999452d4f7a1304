// Converting an ASCII DXF file into a block document. The converter reads the file in pairs and
// starts on the entities "LWPOLYLINE", "3DFACE" and "TABLE" and on "EOF", each the value of a
// code-0 pair, and on the size record, a pair of any other code whose value is "BwMeasures";
// it reads each record it knows by its group codes and passes every other pair over.
#include "blocks/DXFLineReader.h"
#include "blocks/DXFMeshFileLoader.h"

#include "text/NumberText.h"
#include "text/ValueText.h"
#include "units/OrnelUnit.h"

#include <string>

using irr::core::vector3df;

namespace
{
// Layers that hold no mesh of their own: the default layer, the plan outline and CAD helpers.
bool IsReservedLayer(const CString& name)
{
    for (const wchar_t* reserved : {L"0", L"2D", L"ASHADE", L"DEFPOINTS", L"AVLAYER"})
    {
        if (EqualNoCase(name.Str(), reserved))
            return true;
    }
    return false;
}

CXMLItem* AppendChild(CXMLItem* parent, const wchar_t* elementName)
{
    return AddItemToList(parent->CreateChild(elementName), parent->GetChildList(elementName));
}

constexpr const wchar_t* kFaceDropped =
    L"3DFACE records left out (a corner code or the layer missing, or not a number)";
constexpr const wchar_t* kOutlineDropped =
    L"LWPOLYLINE outlines on \"2D\" left out (the count does not match the points)";

vector3df ToVector(const double point[3])
{
    return vector3df(static_cast<float>(point[0]), static_cast<float>(point[1]),
                     static_cast<float>(point[2]));
}
} // namespace

bool CDXFMeshFileLoader::Fail(const wchar_t* reason)
{
    m_document.Clear();
    m_strLoadedName.Empty();
    m_strFailure = reason;
    return false;
}

bool CDXFMeshFileLoader::ConvertToXML(irr::io::IReadFile* file, const CString& name)
{
    if (!file)
        return false;
    m_strLoadedName = name;
    m_strFailure.Empty();
    m_drops = CDXFDropList();
    m_dropped.RemoveAll();
    m_pShared.reset();
    m_document.Clear();
    CXMLItem* root = m_document.GetRoot();
    for (const wchar_t* group : {L"Face", L"Layer", L"Polyline"})
        root->GetChildList(group);
    AppendChild(root, L"Scale");

    CDXFLineReader reader(file);
    std::string code, value;
    for (bool first = true; reader.ReadPair(code, value); first = false)
    {
        if (first && IsBinaryDXFStart(code))
            return Fail(kBinaryDXFFailure);
        if (code != "0")
        {
            if (value == "BwMeasures")
                ReadMeasures(reader);
            continue;
        }
        if (value == "LWPOLYLINE")
            ReadLWPolyline(reader);
        else if (value == "3DFACE")
            ReadFace(reader);
        else if (value == "TABLE")
            ReadTable(reader);
        else if (value == "EOF")
        {
            AddFaceLayers();
            AppendDocumentLayers();
            m_drops.GetLines(m_dropped);
            return true;
        }
    }
    return Fail(L"The DXF file ends before its EOF line.");
}

void CDXFMeshFileLoader::ReadFace(CDXFLineReader& reader)
{
    std::string layer;
    double corners[4][3] = {};
    if (!ReadDXFFace(reader, layer, corners))
    {
        m_drops.Add(kFaceDropped);
        return;
    }
    CXMLItem* face = AppendChild(m_document.GetRoot(), L"Face");
    face->SetAttribute(L"L", FromUtf8(layer).Str().c_str());
    const wchar_t* names[4] = {L"P1", L"P2", L"P3", L"P4"};
    for (int k = 0; k < 4; ++k)
        face->SetAttribute(names[k], VectorToString(3, ToVector(corners[k])).Str().c_str());
}

void CDXFMeshFileLoader::ReadLWPolyline(CDXFLineReader& reader)
{
    // The whole record by its codes: "8" the layer, "90" the number of points, "10" and "20"
    // each point; widths and bulges between the points are passed over.
    std::string code, value, layer;
    std::int64_t count = 0;
    std::vector<vector3df> points;
    double x = 0.0;
    bool haveX = false, numbers = true;
    while (reader.ReadEntityPair(code, value))
    {
        double y = 0.0;
        if (code == "8")
            layer = value;
        else if (code == "90")
            numbers = ParseDXFInteger(value, count) && numbers;
        else if (code == "10")
        {
            haveX = ParseDXFNumber(value, x);
            numbers = numbers && haveX;
        }
        else if (code == "20")
        {
            numbers = numbers && haveX && ParseDXFNumber(value, y);
            if (numbers)
                points.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.0f);
            haveX = false;
        }
    }
    // Outlines of other layers are not the plan symbol's; a file cut short fails as a whole.
    if (reader.AtEnd() || !EqualNoCase(FromUtf8(layer).Str(), L"2D"))
        return;
    if (!numbers || count < 1 || static_cast<std::int64_t>(points.size()) != count)
    {
        m_drops.Add(kOutlineDropped);
        return;
    }
    CXMLItem* polyline = AppendChild(m_document.GetRoot(), L"Polyline");
    polyline->SetAttribute(L"nVextex", IntToString(static_cast<std::int32_t>(count)).Str().c_str());
    for (const vector3df& point : points)
        AppendChild(polyline, L"Point")->SetAttribute(L"P", VectorToString(3, point).Str().c_str());
}

void CDXFMeshFileLoader::ReadTable(CDXFLineReader& reader)
{
    // Read by codes, so files with or without subclass markers give the same layers: the
    // table's name comes first in code "2"; each record of the layer table is a code "0"
    // "LAYER" with its name in the record's first code "2". The table ends at "ENDTAB"; any
    // other entity (an "EOF" of a table cut short) is left for the caller.
    std::string code, value;
    if (!reader.ReadEntityPair(code, value) || code != "2" || value != "LAYER")
        return;
    bool inRecord = false;
    for (;;)
    {
        if (reader.ReadEntityPair(code, value))
        {
            if (code == "2" && inRecord)
            {
                AddLayerElement(FromUtf8(value));
                inRecord = false;
            }
            continue;
        }
        if (reader.AtEnd() || reader.NextEntity() != "LAYER")
            return;
        reader.ReadPair(code, value);
        inRecord = true;
    }
}

void CDXFMeshFileLoader::AddLayerElement(const CString& layer)
{
    // A record without a name names no layer.
    if (!layer.IsEmpty() && !IsReservedLayer(layer))
        AppendChild(m_document.GetRoot(), L"Layer")->SetAttribute(L"L", layer.Str().c_str());
}

void CDXFMeshFileLoader::AddFaceLayers()
{
    // Files may draw on layers they have no record for; their faces still make meshes.
    CXMLItem* root = m_document.GetRoot();
    const CXMLDataList* faces = root->FindChildList(L"Face");
    for (POSITION pos = faces ? faces->GetHeadPosition() : nullptr; pos;)
    {
        const CString layer = faces->GetNext(pos)->GetAttribute(L"L");
        bool known = false;
        const CXMLDataList* layers = root->FindChildList(L"Layer");
        for (POSITION at = layers ? layers->GetHeadPosition() : nullptr; at && !known;)
            known = EqualNoCase(layers->GetNext(at)->GetAttribute(L"L").Str(), layer.Str());
        if (!known)
            AddLayerElement(layer);
    }
}

void CDXFMeshFileLoader::ReadMeasures(CDXFLineReader& reader)
{
    std::string code, value;
    if (!reader.ReadEntityPair(code, value) || code != "70")
        return;
    double size[3] = {};
    for (double& axis : size)
    {
        if (!reader.ReadEntityPair(code, value))
            return;
        if (code == "140" && !ParseDXFNumber(value, axis))
            axis = 0.0;
    }
    if (!reader.ReadEntityPair(code, value))
        return;
    if (code == "300")
    {
        const std::int32_t unit = ParseUnitName(FromUtf8(value));
        CXMLItem* scale = m_document.GetRoot()->FindChildList(L"Scale")->GetFirstItem();
        const wchar_t* names[3] = {L"sx", L"sy", L"sz"};
        for (int axis = 0; axis < 3; ++axis)
            scale->SetAttribute(names[axis], COrnelUnit(size[axis], unit).Format().Str().c_str());
        scale->SetAttribute(L"Factor",
                            NumberToString(ConvertLength(unit, 1.0, kUnitDrawing)).Str().c_str());
        scale->SetAttribute(L"Units", GetUnitSymbol(unit).Str().c_str());
    }
}
