// Converting an ASCII DXF file into a block document. The converter scans the lines for the
// keywords "EOF", "LWPOLYLINE", "3DFACE", "BwMeasures" and "AcDbLayerTableRecord", wherever
// they stand, and reads each record it knows; every other line is passed over.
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
    m_document.Clear();
    CXMLItem* root = m_document.GetRoot();
    for (const wchar_t* group : {L"Face", L"Layer", L"Polyline"})
        root->GetChildList(group);
    AppendChild(root, L"Scale");

    CDXFLineReader reader(file);
    std::string line;
    while (reader.ReadDXFLine(line))
    {
        bool end = line == "EOF";
        if (line == "LWPOLYLINE")
            ReadLWPolyline(reader);
        else if (line == "3DFACE")
            ReadFace(reader);
        else if (line == "AcDbLayerTableRecord")
            end = ReadLayerTable(reader);
        else if (line == "BwMeasures")
            ReadMeasures(reader);
        if (end)
        {
            AppendDocumentLayers();
            return true;
        }
    }
    return Fail(L"The DXF file ends before its EOF line.");
}

void CDXFMeshFileLoader::ReadFace(CDXFLineReader& reader)
{
    std::string layer;
    if (!reader.SkipToCode("8") || !reader.ReadDXFLine(layer))
        return;
    double corners[4][3] = {};
    if (!ReadDXFFaceCorners(reader, corners))
        return;
    CXMLItem* face = AppendChild(m_document.GetRoot(), L"Face");
    face->SetAttribute(L"L", FromUtf8(layer).Str().c_str());
    const wchar_t* names[4] = {L"P1", L"P2", L"P3", L"P4"};
    for (int k = 0; k < 4; ++k)
        face->SetAttribute(names[k], VectorToString(3, ToVector(corners[k])).Str().c_str());
}

void CDXFMeshFileLoader::ReadLWPolyline(CDXFLineReader& reader)
{
    std::string layer;
    if (!reader.SkipToCode("8") || !reader.ReadDXFLine(layer) ||
        !EqualNoCase(FromUtf8(layer).Str(), L"2D"))
        return;
    std::string value;
    std::int64_t count = 0;
    if (!reader.SkipToCode("90") || !reader.ReadDXFLine(value) || !ParseDXFInteger(value, count) ||
        count < 1)
        return;
    // The points: "10" x, "20" y; widths and bulges between them are passed over. The count
    // is only believed as far as the points are there.
    std::vector<vector3df> points;
    std::string code;
    double x = 0.0;
    bool haveX = false;
    while (static_cast<std::int64_t>(points.size()) < count && reader.ReadDXFLine(code) &&
           code != "0" && reader.ReadDXFLine(value))
    {
        double number = 0.0;
        if (code == "10")
            haveX = ParseDXFNumber(value, x);
        else if (code == "20" && haveX && ParseDXFNumber(value, number))
        {
            points.emplace_back(static_cast<float>(x), static_cast<float>(number), 0.0f);
            haveX = false;
        }
    }
    if (static_cast<std::int64_t>(points.size()) != count)
        return;
    CXMLItem* polyline = AppendChild(m_document.GetRoot(), L"Polyline");
    polyline->SetAttribute(L"nVextex", IntToString(static_cast<std::int32_t>(count)).Str().c_str());
    for (const vector3df& point : points)
        AppendChild(polyline, L"Point")->SetAttribute(L"P", VectorToString(3, point).Str().c_str());
}

bool CDXFMeshFileLoader::ReadLayerTable(CDXFLineReader& reader)
{
    CXMLItem* root = m_document.GetRoot();
    std::string line;
    // Each record: the keyword, the name's group code, the name. The table ends at "ENDTAB".
    bool record = true;
    while (true)
    {
        if (record)
        {
            std::string name;
            if (!reader.ReadDXFLine(line) || !reader.ReadDXFLine(name))
                return false;
            const CString layer = FromUtf8(name);
            if (!IsReservedLayer(layer))
                AppendChild(root, L"Layer")->SetAttribute(L"L", layer.Str().c_str());
        }
        if (!reader.ReadDXFLine(line))
            return false;
        if (line == "EOF")
            return true;
        if (line == "ENDTAB")
            return false;
        record = line == "AcDbLayerTableRecord";
    }
}

void CDXFMeshFileLoader::ReadMeasures(CDXFLineReader& reader)
{
    std::string code, value;
    if (!reader.ReadDXFLine(code) || code != "70" || !reader.ReadDXFLine(value))
        return;
    double size[3] = {};
    for (double& axis : size)
    {
        if (!reader.ReadPair(code, value))
            return;
        if (code == "140" && !ParseDXFNumber(value, axis))
            axis = 0.0;
    }
    if (!reader.ReadPair(code, value))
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
    reader.ReadDXFLine(value);
}
