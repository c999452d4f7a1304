// The indices of a list filed under a key of each (an open table of the indices), kept from
// frame to frame: filing a frame's thousands of labels makes no list per label, and sorts
// nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CIndicesByKey
{
public:
    // Files the indices 0..count-1 under keyOf(index), forgetting those filed before.
    template <typename KeyOf>
    void File(std::size_t count, KeyOf keyOf)
    {
        std::size_t slots = 16;
        // At most half the slots taken: a look-up meets few others.
        while (slots < 2 * count)
            slots *= 2;
        m_Mask = slots - 1;
        m_Slots.assign(slots, kEmpty);
        m_Keys.resize(count);
        for (std::size_t index = 0; index < count; ++index)
        {
            m_Keys[index] = keyOf(index);
            std::size_t slot = SlotOf(m_Keys[index]);
            while (m_Slots[slot] != kEmpty)
                slot = (slot + 1) & m_Mask;
            m_Slots[slot] = static_cast<std::uint32_t>(index);
        }
    }

    // Hands the indices filed under the key to found, rising, until it returns true.
    template <typename Found>
    void Find(std::uint64_t key, Found found) const
    {
        if (m_Slots.empty())
            return;
        // Indices filed rising along one run of slots come in that order.
        for (std::size_t slot = SlotOf(key); m_Slots[slot] != kEmpty; slot = (slot + 1) & m_Mask)
            if (m_Keys[m_Slots[slot]] == key && found(m_Slots[slot]))
                return;
    }

private:
    static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
    std::size_t SlotOf(std::uint64_t key) const
    {
        return static_cast<std::size_t>((key ^ (key >> 31)) * 0x9E3779B97F4A7C15ull >> 17) &
               m_Mask;
    }
    std::vector<std::uint32_t> m_Slots;
    std::vector<std::uint64_t> m_Keys;
    std::size_t m_Mask = 0;
};
