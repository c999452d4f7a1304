// The render properties of a material: base pattern (texture) with its mapping, bump,
// reflection and opacity maps, colours, transparency, refraction and self-illumination. Every
// material item and material group carries one by value. In XML the record is stored as the
// compact attributes "A_1" to "A_51" (there is no "A_10"), only where a value differs from its
// default; readers also accept the long property names and turn them into compact ones.
#pragma once

#include "CString.h"

#include <cstdint>

class CXMLItem;

class RenderMaterial
{
public:
    RenderMaterial();

    // Every field to its default; a null record is ignored.
    static void SetDefaults(RenderMaterial* record);
    // Every field of source into target; nothing when either is null.
    static void CopyFrom(RenderMaterial* target, const RenderMaterial* source);
    // "Name" and then the compact attributes into the item's store, without notification:
    // values equal to their defaults are emptied so that writers leave them out.
    static void WriteAttributes(CXMLItem* item, const RenderMaterial* record);
    // The compact attributes alone, "Name" left as it is.
    static void WriteCompactAttributes(CXMLItem* item, const RenderMaterial* record);
    // Takes one attribute of the item into the record: a compact name ("A_" in any case and a
    // number from 1 to 51 but 10) or a long property name; a long name other than "Name" is
    // then emptied on the item so the next write keeps the value in its compact form only.
    // Anything else is ignored. Nothing when the record is null.
    static void ReadAttribute(const CString& value, CXMLItem* item, RenderMaterial* record,
                              const CString& name);

    // The compact attribute name of a field number ("A_41"); empty for numbers without one.
    static CString CompactName(int number);
    // True when every field equals its default (texts compared without regard to case).
    bool IsDefault() const;

    CString m_strName;
    double m_dBumpMapAngle;                        // A_1
    std::int32_t m_nBumpMapMappingFlags;           // A_2
    CString m_strBumpMapName;                      // A_3
    double m_dBumpMapOffsetU;                      // A_4
    double m_dBumpMapOffsetV;                      // A_5
    double m_dBumpMapScaleU;                       // A_6
    double m_dBumpMapScaleV;                       // A_7
    std::int32_t m_nBumpMapTile;                   // A_8
    double m_dBumpMapValue;                        // A_9
    double m_dReflColor0;                          // A_11
    double m_dReflColor1;                          // A_12
    double m_dReflColor2;                          // A_13
    std::int32_t m_nReflColorSystem;               // A_14
    CString m_strReflMapName;                      // A_15
    double m_dReflMapValue;                        // A_16
    std::int32_t m_nReflMirror;                    // A_17
    double m_dReflWeight;                          // A_18
    double m_dRoughness;                           // A_19
    double m_dStandardAmbientColor0;               // A_20
    double m_dStandardAmbientColor1;               // A_21
    double m_dStandardAmbientColor2;               // A_22
    std::int32_t m_nStandardAmbientSystem;         // A_23
    double m_dStandardAmbientWeight;               // A_24
    double m_dStandardColor0;                      // A_25
    double m_dStandardColor1;                      // A_26
    double m_dStandardColor2;                      // A_27
    std::int32_t m_nStandardColorSystem;           // A_28
    double m_dStandardColorWeight;                 // A_29
    double m_dStandardOpacityMapAngle;             // A_30
    std::int32_t m_nStandardOpacityMapMappingFlag; // A_31
    CString m_strStandardOpacityMapName;           // A_32
    double m_dStandardOpacityMapOffsetU;           // A_33
    double m_dStandardOpacityMapOffsetV;           // A_34
    double m_dStandardOpacityMapScaleU;            // A_35
    double m_dStandardOpacityMapScaleV;            // A_36
    std::int32_t m_nStandardOpacityMapTile;        // A_37
    double m_dStandardOpacityMapValue;             // A_38
    double m_dStandardPatternMapAngle;             // A_39
    std::int32_t m_nStandardPatternMapMappingFlag; // A_40
    CString m_strStandardPatternMapName;           // A_41
    double m_dStandardPatternMapOffsetU;           // A_42
    double m_dStandardPatternMapOffsetV;           // A_43
    double m_dStandardPatternMapScaleU;            // A_44
    double m_dStandardPatternMapScaleV;            // A_45
    std::int32_t m_nStandardPatternMapTile;        // A_46
    double m_dStandardPatternMapValue;             // A_47
    double m_dStandardRefraction;                  // A_48
    double m_dStandardTransparency;                // A_49
    double m_dStandardSelfIllumination;            // A_50
    std::int32_t m_nStandardKind;                  // A_51
};
