/*
 * Gives CItemD its run-time class information, with CFrontItem as its base.
 */
#include "param/ItemD.h"

IMPLEMENT_DYNAMIC(CItemD, CFrontItem)

CItemD::~CItemD() = default;
