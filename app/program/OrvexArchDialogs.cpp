/*
 * Forwards the room's door, window and material dialog calls to global functions, handing
 * arguments and results through unchanged.
 */
#include "OrvexArchDialogs.h"

#include "OrvexExports.h"

bool COrvexArchDialogs::ArqDoor(tagOpeningStruct* record, tagOpeningLimits* limits)
{
    // The leading :: is needed: the bare name would find this method and call itself without end.
    return ::ArqDoor(record, limits);
}

bool COrvexArchDialogs::ArqWindow(tagOpeningStruct* record, tagOpeningLimits* limits)
{
    return ::ArqWindow(record, limits);
}

CString COrvexArchDialogs::OpeningTypeOf(const tagOpeningStruct& record, bool window)
{
    return ::ArqOpeningTypeOf(record, window);
}

bool COrvexArchDialogs::ArqTileMaterialNew(tagMaterialStruct* record, CString& texturePath,
                                           const int& mode, CString& bumpPath, bool& applyToAll)
{
    return ::ArqTileMaterialNew(record, texturePath, mode, bumpPath, applyToAll);
}
