// The layers a designer hides with the on/off list, as one word of flags. The on/off list of a
// project stores the layers' "IDS_..." keys, never these bits; the bits only carry the list
// from the document to the room, the plan editor and each unit. They are spelled here alone.
#pragma once

#include <cstdint>

enum class ELayer : std::uint32_t
{
    kUnits = 1u << 0,          // the cabinets (their symbols and bodies)
    kDoors = 1u << 1,          // the cabinets' fronts
    kBaseboard = 1u << 2,      // toe kicks
    kCounter = 1u << 3,        // worktops
    kBacksplash = 1u << 4,     // backsplash runs
    kLightRail = 1u << 5,      // light rails
    kCrown = 1u << 6,          // crown mouldings
    kAppliances = 1u << 7,     // appliances, housed or free-standing
    kAccessories = 1u << 8,    // accessories
    kUnitDimensions = 1u << 9, // the dimensions of the units' plan symbols
    kArchDimensions = 1u << 10 // the dimensions of the walls and openings
};

// The hidden layers. An empty set shows everything.
class CLayerFlags
{
public:
    constexpr CLayerFlags() = default;
    constexpr CLayerFlags(ELayer layer) : m_Bits(static_cast<std::uint32_t>(layer)) {}

    constexpr bool IsHidden(ELayer layer) const
    {
        return (m_Bits & static_cast<std::uint32_t>(layer)) != 0;
    }
    constexpr bool IsShown(ELayer layer) const { return !IsHidden(layer); }
    constexpr bool IsEmpty() const { return m_Bits == 0; }

    constexpr CLayerFlags& Hide(ELayer layer)
    {
        m_Bits |= static_cast<std::uint32_t>(layer);
        return *this;
    }
    constexpr CLayerFlags operator|(CLayerFlags other) const
    {
        CLayerFlags both;
        both.m_Bits = m_Bits | other.m_Bits;
        return both;
    }
    constexpr bool operator==(const CLayerFlags& other) const { return m_Bits == other.m_Bits; }
    constexpr bool operator!=(const CLayerFlags& other) const { return m_Bits != other.m_Bits; }

    // The word itself, for diagnostics and test output.
    constexpr std::uint32_t Bits() const { return m_Bits; }

private:
    std::uint32_t m_Bits = 0;
};

constexpr CLayerFlags operator|(ELayer a, ELayer b)
{
    return CLayerFlags(a) | CLayerFlags(b);
}
