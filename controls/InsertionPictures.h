// Pictures built into the insertion dialogs, drawn in code: 32 x 32, 256-colour icon
// images (2216 bytes) for the pad's hand placement and its photo-mode alternative, the
// distances panel's take-back, pick-base and limit buttons and the measures button (normal and
// changed); and the resources the dialogs load by number (the distances panel's side icons,
// the photo's corner marker).
#pragma once

#include <string>

class CResourceModule;

const std::string& HandPlacementIcon();
const std::string& PhotoModeIcon();
const std::string& TakeBackIcon();
const std::string& PickBaseIcon();
const std::string& LimitIcon();
const std::string& MeasuresIcon();
const std::string& MeasuresChangedIcon();
// 32 x 32, 16 colours (744 bytes): a photo that is missing or cannot be read.
const std::string& MissingPhotoIcon();

// Resource numbers of the pictures below.
enum : unsigned int
{
    IDI_DISTANCE_LEFT = 1025,  // 16 x 16: free space on the left
    IDI_DISTANCE_RIGHT = 1027, // 16 x 16: free space on the right
    IDB_PHOTO_MARKER = 1015,   // 28 x 28, magenta background: the photo's corner marker
};

// Adds the numbered pictures to the deliverable's resources.
void AddInsertionPictures(CResourceModule& module);
