// The icon images built into the controls library (drawn in code, held for the process):
// the 16 x 16, 16-colour OK tick and Cancel cross of every dialog (296 bytes each), the 32 x 32,
// 16-colour left and right arrows (744 bytes) and the 32 x 32, 256-colour pictures of the plane
// button, normal and under the mouse (2216 bytes).
#pragma once

#include <string>

const std::string& BuiltInOkIcon();
const std::string& BuiltInCancelIcon();
// direction: 2 left, 3 right (0 up and 1 down as well).
const std::string& BuiltInArrowIcon(int direction);
const std::string& BuiltInPlaneIcon();
const std::string& BuiltInPlaneHoverIcon();
