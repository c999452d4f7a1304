/*
 * Keeps a per-user copy of the catalogs index outside the installed data. Saving encodes the
 * index's XML text into that copy; loading tries the copy first and otherwise hands over to the
 * index's own loader. Both get their path from the same function, so a load finds the last save
 * while the environment is unchanged.
 */
#include "catalogs/CatalogsOverlay.h"

#include "catalogs/CatalogsIndex.h"
#include "codec/EncodedFile.h"
#include "labels/XLabels.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

CString GetUserOverlayFolder()
{
    std::string base;
    // An empty variable counts as unset: with XDG_DATA_HOME empty and HOME "/home/u" the base
    // becomes "/home/u/.local/share".
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        base = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    return FromUtf8(base + "/Tarnwick/Vellicor");
}

CString GetCatalogsIndexOverlayPath()
{
    return GetUserOverlayFolder() + L"/data/Catalogs.xml";
}

bool SaveCatalogsIndexOverlay(CCatalogs& index, CString* failure)
{
    const CString path = GetCatalogsIndexOverlayPath();
    std::error_code error;
    fs::create_directories(fs::path(ToUtf8(path.Str())).parent_path(), error);
    if (!error && SaveEncodedXmlFile(path, ToUtf8(index.GetXML().Str())))
        return true;
    if (failure)
        *failure = MessageLabel(L"MSG_DEFAULT_MODEL_NOT_SAVED",
                                L"Could not save the default model to %1", {path});
    return false;
}

bool LoadCatalogsIndexWithOverlay(CCatalogs& index, const CString& name)
{
    std::string text;
    bool opened = false;
    if (LoadEncodedXmlFile(GetCatalogsIndexOverlayPath(), text, opened) &&
        index.LoadFromString(FromUtf8(text)))
    {
        // LoadFromString is paired with an explicit rebuild here; LoadIndex below does its own.
        index.RebuildDerived();
        return true;
    }
    return index.LoadIndex(name);
}
