/*
 * Builds picture names by string work alone; the photo lookup passes its names through the general
 * picture rule, so both try extensions in one order.
 */
#include "archive/PictureNames.h"

std::vector<CString> PictureNameCandidates(const CString& name)
{
    if (name.IsEmpty())
        return {};
    std::vector<CString> names{name};
    CString stem = name;
    // Cuts only three-character extensions: "door.jpg" gives "door", but "door.jpeg" stays whole
    // and leads to "door.jpeg.bmp".
    if (stem.GetLength() >= 4 && stem[stem.GetLength() - 4] == L'.')
        stem = stem.Left(stem.GetLength() - 4);
    for (const wchar_t* extension : {L".bmp", L".jpg", L".tga", L".pgj"})
        names.push_back(stem + extension);
    return names;
}

CString OpeningModelFile(const CString& xprm, const CString& dwg)
{
    return xprm.IsEmpty() ? dwg : xprm + L".xprm";
}

CString OpeningFacePicture(const CString& modelFile)
{
    return CString(kOpeningBlockFolder) + L"/" + modelFile + L".pgj";
}

std::vector<CString> OpeningPhotoCandidates(const CString& photo, const CString& id)
{
    std::vector<CString> names;
    for (const CString& given : {photo, id})
    {
        // An empty value must be skipped here, since with the folder in front it would no longer
        // be empty and would yield names like "photos/.bmp".
        if (given.IsEmpty())
            continue;
        CString name = CString(kOpeningPhotoFolder) + L"/" + given;
        name.Replace(L'\\', L'/');
        for (const CString& candidate : PictureNameCandidates(name))
            names.push_back(candidate);
    }
    return names;
}
