// The room's door, window and material dialogs, answered by the library's own (Orvex's
// exports). The application installs one at start-up; until then the room's commands that need
// these dialogs stay disabled.
#pragma once

#include "arch/Architecture.h"

class COrvexArchDialogs : public IArchDialogs
{
public:
    bool ArqDoor(tagOpeningStruct* record, tagOpeningLimits* limits) override;
    bool ArqWindow(tagOpeningStruct* record, tagOpeningLimits* limits) override;
    CString OpeningTypeOf(const tagOpeningStruct& record, bool window) override;
    bool ArqTileMaterialNew(tagMaterialStruct* record, CString& texturePath, const int& mode,
                            CString& bumpPath, bool& applyToAll) override;
};
