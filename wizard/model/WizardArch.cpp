/*
 * Turns the "Point" elements of a room shape into records with plan corners. ReadPoints fills the
 * records in list order and ComputeCorners then chains them, each corner depending on the walls
 * before it. Two paths share these steps: LoadPlain runs them over the profiles of its own
 * document through RebuildProfiles, and LoadProfilePoints runs them on a temporary profile for an
 * item of any document. The arrays are a snapshot, so after attributes change they must be
 * rebuilt.
 */
#include "model/WizardArch.h"

#include "settings/Settings.h"
#include "text/NumberText.h"
#include "xml/XMLLists.h"

namespace
{
using tagPointStruct = CXMLWizardArch::tagPointStruct;

// On unless present, not empty and not "On".
bool ReadDefaultOn(const CXMLItem& point, const wchar_t* name)
{
    const CString value = point.GetAttribute(name);
    return value.IsEmpty() || IsWizardFlagOn(value);
}

tagPointStruct ReadPoint(const CXMLItem& point, bool last)
{
    tagPointStruct record;
    record.Id = point.GetAttribute(L"Id");
    record.vX = ReadLeadingDouble(point.GetAttribute(L"vX").Str());
    record.vY = ReadLeadingDouble(point.GetAttribute(L"vY").Str());
    record.Dim = ReadDefaultOn(point, L"Dim");
    record.Edit = ReadDefaultOn(point, L"Edit") && !last;
    record.Open = IsWizardFlagOn(point.GetAttribute(L"Open"));
    // Depends on Open having been read just above: an open end is never visible, even with
    // "Visible" set to "On".
    record.Visible = ReadDefaultOn(point, L"Visible") && !record.Open;
    // The localized length first: the host writes the typed lengths under that name.
    record.Length = COrnelUnit(point.GetLocalizedAttribute(L"Length"));
    return record;
}

// Appends without clearing, so a caller that reuses an array has to empty it first.
void ReadPoints(const CXMLDataList* list, CXMLWizardArch::CPointArray& points)
{
    if (!list)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos;)
    {
        const CXMLItem* point = list->GetNext(pos);
        // GetNext has already moved on, so a null position here marks the last point, the one that
        // cannot be edited.
        if (point)
            points.Add(ReadPoint(*point, pos == nullptr));
    }
}
} // namespace

bool IsWizardFlagOn(const CString& value)
{
    return value.CompareNoCase(L"On") == 0;
}

void CopyPoint(const tagPointStruct& from, tagPointStruct& to)
{
    to = from;
}

// Walks the chain from the profile's start: from (0,0), a wall with vX 1 and length 400 puts the
// next corner at (400,0), and one with vY 1 and length 300 then leads to (400,-300). The end of
// the last wall is not stored.
void CXMLWizardArch::CItemProfile::ComputeCorners()
{
    double x = ReadLeadingDouble(GetAttribute(L"X").Str());
    double y = ReadLeadingDouble(GetAttribute(L"Y").Str());
    for (int i = 0; i < m_Points.GetSize(); ++i)
    {
        tagPointStruct& point = m_Points[i];
        point.X = x;
        point.Y = y;
        const double length = point.Length.GetDrawingValue();
        x += point.vX * length;
        y -= point.vY * length;
    }
    // The size test also protects the access to index 5, the sixth corner, below.
    if (ParseInteger(GetAttribute(L"Shape")) != 2 || m_Points.GetSize() < 6)
        return;
    // An existing closing wall keeps its length and only has its place and direction reset, so
    // repeated calls do not add a second one.
    if (m_ClosingPoints.IsEmpty())
    {
        tagPointStruct closing;
        closing.Id = L"D";
        closing.Length = COrnelUnit(g_dMeterToUnit, kUnitDrawing);
        m_ClosingPoints.Add(closing);
    }
    tagPointStruct& closing = m_ClosingPoints[0];
    closing.X = m_Points[5].X;
    closing.Y = m_Points[5].Y;
    closing.vX = 1.0;
    closing.vY = 0.0;
}

CString CXMLWizardArch::CItemProfile::GetDisplayName() const
{
    return GetLocalizedAttribute(L"Name");
}

CXMLDataList* CXMLWizardArch::CProfile::GetPointList(bool create) const
{
    return GetChildList("Point", create);
}

CXMLWizardArch::~CXMLWizardArch() = default;

CXMLItem* CXMLWizardArch::CreateItem(const CString& elementName)
{
    CXMLItem* item = nullptr;
    // The type matters later: RebuildProfiles casts to CItemProfile and passes over anything else,
    // leaving it without points.
    if (elementName.CompareNoCase(L"Profile") == 0)
        item = new CItemProfile;
    else
        item = new CItemItem;
    item->SetElementName(elementName);
    item->SetDocument(this);
    return item;
}

bool CXMLWizardArch::LoadPlain(const CString& path)
{
    const bool loaded = CXMLFileGenericNew::LoadPlain(path);
    // Runs even after a failed load; without a root GetProfiles gives null and nothing happens.
    RebuildProfiles();
    return loaded;
}

CXMLDataList* CXMLWizardArch::GetProfiles()
{
    return FindRoot() ? GetRootChildList(L"Profile", false) : nullptr;
}

void CXMLWizardArch::RebuildProfiles()
{
    CXMLDataList* profiles = GetProfiles();
    if (!profiles)
        return;
    for (POSITION pos = profiles->GetHeadPosition(); pos;)
    {
        auto* profile = dynamic_cast<CItemProfile*>(profiles->GetNext(pos));
        if (!profile)
            continue;
        // Both arrays are emptied so that a second rebuild neither doubles the points nor keeps a
        // closing wall of an earlier shape.
        profile->m_Points.RemoveAll();
        profile->m_ClosingPoints.RemoveAll();
        ReadPoints(profile->GetChildList(L"Point"), profile->m_Points);
        profile->ComputeCorners();
    }
}

bool CXMLWizardArch::LoadProfilePoints(const CXMLItem* profile, CPointArray& points,
                                       CPointArray& closingPoints)
{
    if (!profile)
        return false;
    // The given item may be of a class without point arrays, so a temporary profile takes over its
    // attributes, which supply "X", "Y" and "Shape", and does the computing. The source item is
    // left unchanged.
    CItemProfile temporary;
    temporary.SetElementName(L"Profile");
    temporary.SetAttributes(profile);
    ReadPoints(profile->FindChildList(L"Point"), temporary.m_Points);
    temporary.ComputeCorners();
    for (int i = 0; i < temporary.m_Points.GetSize(); ++i)
        points.Add(temporary.m_Points[i]);
    for (int i = 0; i < temporary.m_ClosingPoints.GetSize(); ++i)
        closingPoints.Add(temporary.m_ClosingPoints[i]);
    return true;
}
