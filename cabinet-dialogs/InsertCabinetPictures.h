// The built-in 32 x 32, 256-colour tool icons of the cabinet insertion dialog that the
// insertion pictures do not already hold: the doors button and the mouldings button.
#pragma once

#include <string>

const std::string& DoorsIcon();
const std::string& MouldingsIcon();
