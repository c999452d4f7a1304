// Plain records that carry a door or window and a surface material between Vellicor and the
// library dialogs of Orvex, which fill them in place. Both deliverables compile this same
// declaration, so it holds nothing but texts and numbers (no scene types). The material record
// is also the material of every wall, opening, pillar and floor.
#pragma once

#include "CString.h"

#include <cstdint>

struct tagMaterialStruct
{
    CString text;           // display text of the material
    CString measures;       // "<x>x<y>" as the dialog writes it, or "NOTHING"; copied, not read
    CString name;           // the material's name in its materials file
    double angle = 0.0;     // texture rotation, degrees
    double tileSizeX = 0.0; // texture repeat length along the surface, drawing units
    double tileSizeY = 0.0; // drawing units
    std::uint32_t reserved = 0;
    bool lines = false; // the dialog's "Lines" choice
    CString library;    // "0" architecture, "1" common, "2" the user's materials

    tagMaterialStruct() = default;
    ~tagMaterialStruct() = default;
    tagMaterialStruct(const tagMaterialStruct&) = default;
    tagMaterialStruct& operator=(const tagMaterialStruct&) = default;
};

// A door or window as the library dialog edits it; lengths in drawing units.
struct tagOpeningStruct
{
    double thickness = 0.0; // across the wall
    double width = 0.0;
    double height = 0.0;
    double elevation = 0.0;    // sill height of a window; 0 for a door
    CString modelFile;         // block file of the chosen model
    CString name;              // display name of the chosen model
    double libraryWidth = 0.0; // the model's own measures
    double libraryHeight = 0.0;
    double libraryDepth = 0.0;
    double unitFactor = 1.0; // one drawing unit in the unit of the model's measures
    CString identifier;      // the model's "ID" in the door and window library
    std::uint32_t reserved = 0;
};

// What the door and window dialogs must respect; filled by the caller.
struct tagOpeningLimits
{
    double thickness = 0.0;    // of the wall that receives the opening
    double largestWidth = 0.0; // the wall's length
    double largestHeight = 0.0;
};
