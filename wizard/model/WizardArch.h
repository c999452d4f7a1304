// The room shapes "data/wizardarch.xml": one "Profile" per shape, a chain of walls, each wall a
// "Point" with a direction and a length. The same classes read the copy of the chosen profile
// in the room shape's page of the wizard buffer and the outline text the host passes back to us.
//
//   <Root>
//     <Profile Name="Rectangle" Name_ESP="Rectángulo" Photo="w10.jpg" X="0" Y="0" Shape="1">
//       <Point Id="A" vX="1" vY="0" Length="400cm" Visible="On" Open="" Edit="On" Dim="On"/>
//
// Plan y grows against vY: the corner after a wall is (x + vX·L, y − vY·L).
#pragma once

#include "units/OrnelUnit.h"
#include "xml/XMLFile.h"
#include "xml/XMLItemPointer.h"

class CXMLWizardArch : public CXMLFileGenericNew
{
public:
    // One wall of a shape, starting at its corner (X, Y) in drawing units.
    struct tagPointStruct
    {
        CString Id;
        double vX = 0.0;
        double vY = 0.0;
        COrnelUnit Length;
        bool Open = false;    // an open end of the outline ("On"; absent = off)
        bool Visible = true;  // the wall exists (absent = on; always off when Open)
        bool Edit = true;     // absent = on; always off on the last point
        bool Dim = true;      // absent = on
        double X = 0.0;
        double Y = 0.0;
    };
    using CPointArray = CArray<tagPointStruct, const tagPointStruct&>;

    class CItemProfile : public CXMLItem
    {
    public:
        // Corners of the outline points from the profile's "X", "Y"; a shape 2 of six walls
        // or more also gets its separate closing wall "D" of 1 m along +x at the sixth corner.
        void ComputeCorners();
        // "Name_" + the current language code, else "Name".
        CString GetDisplayName() const override;

        CPointArray m_Points;
        CPointArray m_ClosingPoints;
    };
    class CItemItem : public CXMLItem
    {
    };
    class CProfile : public CXMLItemPointerBase<CItemProfile>
    {
    public:
        CProfile() = default;
        explicit CProfile(CItemProfile* item) : CXMLItemPointerBase<CItemProfile>(item) {}
        // The profile's "Point" list, made with create; null on an empty view.
        CXMLDataList* GetPointList(bool create) const;
    };

    ~CXMLWizardArch() override;
    // "Profile" (any case) gives a CItemProfile, every other name a CItemItem.
    CXMLItem* CreateItem(const CString& elementName) override;
    // The plain load, then the point arrays of every profile.
    bool LoadPlain(const CString& path) override;

    // Rebuilds the point arrays and corners of every "Profile" of the root.
    void RebuildProfiles();
    // Appends the points of a profile item of any document (the buffer's copy in practice) to
    // the caller's arrays, corners computed; false for a null item.
    static bool LoadProfilePoints(const CXMLItem* profile, CPointArray& points,
                                  CPointArray& closingPoints);
    // The root's "Profile" list; null when there is none.
    CXMLDataList* GetProfiles();
};

// Copies every field of a point record.
void CopyPoint(const CXMLWizardArch::tagPointStruct& from, CXMLWizardArch::tagPointStruct& to);
// "On" without regard to case.
bool IsWizardFlagOn(const CString& value);
