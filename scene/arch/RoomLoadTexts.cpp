// The names and texts of the room's load notes, from the UI text table with their English.
#include "arch/RoomLoadTexts.h"

#include "arch/RoomBounds.h"
#include "labels/XLabels.h"
#include "text/NumberText.h"

namespace room_load
{
CString BeyondLimit(const CString& name)
{
    // The 1 km is written out in the text, so it must be changed along with GetRoomLimit. In
    // English, "Wall 3" as the name gives the form GroupNumberedNotes can join; "Door 1 of wall 2"
    // does not, as no colon follows its first number.
    return MessageLabel(L"MSG_LOAD_POINT_BEYOND_LIMIT",
                        L"%1: a point lies more than 1 km from the origin or is not a number; "
                        L"left out",
                        {name});
}

CString OpeningName(bool window, int number, int wallNumber)
{
    // The opening's own number comes first and the wall's second; both texts count on that order.
    const std::initializer_list<CString> numbers = {IntToString(number), IntToString(wallNumber)};
    return window ? MessageLabel(L"MSG_LOAD_WINDOW_OF_WALL", L"Window %1 of wall %2", numbers)
                  : MessageLabel(L"MSG_LOAD_DOOR_OF_WALL", L"Door %1 of wall %2", numbers);
}

CString ProfileName()
{
    return MessageLabel(L"MSG_LOAD_PROFILE", L"Profile");
}

CString FloorMaterialName()
{
    return MessageLabel(L"MSG_LOAD_FLOOR_MATERIAL", L"Floor material");
}

CString FloorOutlineName()
{
    return MessageLabel(L"MSG_LOAD_FLOOR_OUTLINE", L"Floor outline");
}

CString WrongPointCount(const CString& entity, int found, int needed)
{
    // The count found comes before the count needed.
    return MessageLabel(L"MSG_LOAD_POINT_COUNT", L"%1: %2 points where %3 are needed; left out",
                        {entity, IntToString(found), IntToString(needed)});
}

CString OutlineTooLong(const CString& outline, int found)
{
    // The maximum is passed in from kMaxRoomOutlinePoints, so the text follows the constant.
    return MessageLabel(L"MSG_LOAD_OUTLINE_TOO_LONG",
                        L"%1: %2 points where at most %3 are taken; outline left out",
                        {outline, IntToString(found), IntToString(kMaxRoomOutlinePoints)});
}

CString NotWallSizes(const CString& wall)
{
    // Kept apart from NotSizes because a wall's sizes are worked out from its points.
    return MessageLabel(L"MSG_LOAD_WALL_SIZES",
                        L"%1: the height and thickness its points give must be above 0 and "
                        L"within 1 km; left out",
                        {wall});
}

CString NotSizes(const CString& entity)
{
    return MessageLabel(L"MSG_LOAD_SIZES",
                        L"%1: the height, width and depth must be above 0 and within 1 km; left "
                        L"out",
                        {entity});
}

CString BumpName(const CString& name)
{
    // Takes a finished name and gives another, which can in turn be the name in the notes above.
    return MessageLabel(L"MSG_LOAD_BUMP_OF", L"%1 bump", {name});
}
} // namespace room_load
