// The names under which the data's pictures are looked for, and the names the doors and
// windows library gives its pictures. Only names: whether a file exists under one is the
// caller's question (the archives for the programs, the folder being built for vlcr-data).
#pragma once

#include "CString.h"

#include <vector>

// The names a picture is found under, in the order tried: the name itself, then its stem (the
// last four characters cut when they start with ".") with ".bmp", ".jpg", ".tga", ".pgj".
// Empty for an empty name.
std::vector<CString> PictureNameCandidates(const CString& name);

// The folders of the doors and windows library: the faces the scene draws, the photos the
// door and window dialogs show.
inline constexpr const wchar_t* kOpeningBlockFolder = L"lib/arch/doors/blocks";
inline constexpr const wchar_t* kOpeningPhotoFolder = L"lib/arch/doors/photos";

// The model file of a library type: "XPRM" + ".xprm" when the type names a model, else its
// "DWG" (empty without both).
CString OpeningModelFile(const CString& xprm, const CString& dwg);
// The picture container an opening of that model file shows on its faces.
CString OpeningFacePicture(const CString& modelFile);
// The names a type's photo is found under, in the order tried: its "Photo" in the photo
// folder, then its "ID" there, each as PictureNameCandidates gives it ("\" read as "/").
std::vector<CString> OpeningPhotoCandidates(const CString& photo, const CString& id);
