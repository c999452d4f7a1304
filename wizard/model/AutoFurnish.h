// The furnishing engine over the wizard buffer. So far it answers the wall queries the door
// and window checks need: the neighbouring walls of a wall, whether it shares its corners with
// them, and whether the room outline closes on itself.
#pragma once

#include "CString.h"

class CXMLWizardBuffer;

class CAutoFurnish
{
public:
    explicit CAutoFurnish(CXMLWizardBuffer* buffer) : m_pBuffer(buffer) {}

    // The walls before and after the wall in page 2's order; the last wall's next (the first
    // wall's previous) wraps round only in a closed outline of four walls or more. Each is
    // left unchanged when there is no such wall.
    void GetNeighbourWalls(const CString& wall, CString& previous, CString& next) const;
    // The neighbours and whether the wall shares its start corner with the previous wall and
    // its end corner with the next one: always next to a closing wall, else when the next
    // direction is the previous one turned a quarter as (x, y) becomes (y, −x).
    void GetCornerFlags(const CString& wall, CString& previous, bool& startFlag, CString& next,
                        bool& endFlag) const;
    // The profile of page 1 closes: the directions times the lengths add up to nothing.
    bool IsOutlineClosed() const;

private:
    CXMLWizardBuffer* m_pBuffer = nullptr;
};
