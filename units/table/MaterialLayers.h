// Material layers of a cabinet table: its material groups ("G": "Layer", "Material", "HM",
// "A_41") bind the layers of a unit's parts to materials, and a layer's material gives the
// texture picture of the part. One rule for every part: a manufacturer's material ("HM" "1")
// carries its picture itself, found in the catalog's own folder; any other material is a
// common material of the catalog library, whose "A_41" names a picture in the common folder.
#pragma once

#include "CString.h"

class CXMLDataList;
class CXMLItem;

// The catalog library's material exports, handed in by the program (Orvex's functions) or by
// a test. Kept narrow so that later exports (2D colours, lighting flags) join here.
class IUnitMaterials
{
public:
    virtual ~IUnitMaterials() = default;
    // The library's GetMaterialBuffer: the XML text of a document whose root holds the one
    // "Material" element of that name in the folder (0 "Lib/Arch", 1 "common", 2 "user").
    virtual bool GetMaterialBuffer(int folder, const CString& name, CString& text) = 0;
};

// Texture folders.
inline constexpr const wchar_t* kCommonTextureFolder = L"common/material/high/";

// The layer of a molding kind ("kBacksplash" "_5_M1", "kBaseboard" "_5_M6", "kCounter" "_5_M3",
// "kLightrail" "_5_M5", "kCrown" "_5_M2", compared without regard to case, so the catalog's
// "kBackSplash" and "kLightRail" read the same); empty for any other kind.
CString GetMoldingLayer(const CString& kind);

// The first group of that layer (without regard to case); null when none.
CXMLItem* FindLayerGroup(const CXMLDataList* groups, const CString& layer);

// The texture path of a layer: "catalog/" + tabPath + "/material/high/" + the group's "A_41"
// for a manufacturer's group, "common/material/high/" + the common material's "A_41" for any
// other. Empty when the layer has no group, the material is unknown or has no picture, or a
// name would leave the data folder (see IsSafeTableName).
CString GetLayerTexturePath(const CXMLDataList* groups, const CString& layer,
                            const CString& tabPath, IUnitMaterials* materials);
// GetLayerTexturePath of the molding kind's layer.
CString GetMoldingTexture(const CString& kind, const CXMLDataList* groups, const CString& tabPath,
                          IUnitMaterials* materials);

// A name read from a table that may be joined into a path inside the data folder: not empty,
// no ".." part, no leading "/" or "\", no drive letter or other ":".
bool IsSafeTableName(const CString& name);

// The render attributes of a common material the appliances and accessories read: "A_49"
// transparency (a fraction), "A_15" reflection picture, "A_41" texture picture.
struct SCommonMaterial
{
    CString transparency;
    CString reflection;
    CString texture;
};
// The first "Material" element of the library's answer for name; false (out empty) when the
// library has no such material or no materials are known.
bool ReadCommonMaterial(IUnitMaterials* materials, const CString& name, SCommonMaterial& out);
