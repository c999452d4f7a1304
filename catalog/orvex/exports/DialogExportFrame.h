// The frame every dialog entry point of the library runs in: Orvex's resource module is current
// for the lifetime of the frame, and the caller's module is restored on every return.
#pragma once

#include "resources/OrvexResources.h"

class COrvexDialogFrame
{
public:
    COrvexDialogFrame() : m_switch(&OrvexResourceModule()) {}

private:
    CResourceModuleSwitch m_switch;
};
