// A material several tiles are drawn in, changed once for all of them: the plan symbols' fills
// of one colour class (plan/SharedFill.h). A new colour of the class written into each fill,
// thousands of them scattered on the heap, cost a cache miss or more a fill; written here, it
// costs one change, and the tiles read it as they are drawn.
//
// What kept a copy of what the tiles drew (a plan region's record, DrawRecord.h) notes the
// material's stamp and looks whether it still holds before it hands the copy on. Each change
// takes a stamp from one count for every shared material, so no later material, even one made
// at the same address, has a stamp noted of an earlier one.
#pragma once

#include "archive/EngineHeaders.h"

#include <cstdint>

class CSharedMaterial
{
public:
    CSharedMaterial() : m_nStamp(NextStamp()) {}

    const irr::video::SMaterial& Get() const { return m_Material; }
    // The material to change; its stamp is renewed, so every copy of what its tiles drew is
    // made again.
    irr::video::SMaterial& Change()
    {
        m_nStamp = NextStamp();
        return m_Material;
    }
    std::uint64_t GetStamp() const { return m_nStamp; }

private:
    static std::uint64_t NextStamp()
    {
        static std::uint64_t s_nStamps = 0;
        return ++s_nStamps;
    }

    irr::video::SMaterial m_Material;
    std::uint64_t m_nStamp;
};
