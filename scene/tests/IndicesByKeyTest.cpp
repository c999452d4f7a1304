// The indices filed under their keys: each key hands back its own indices, every one, rising,
// whatever other keys share their slots, and a second filing forgets the first.
#include "plan/IndicesByKey.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
std::vector<std::uint32_t> FoundUnder(const CIndicesByKey& filed, std::uint64_t key,
                                      std::size_t stopAfter = ~std::size_t{0})
{
    std::vector<std::uint32_t> found;
    filed.Find(key, [&](std::uint32_t index)
               {
                   found.push_back(index);
                   return found.size() == stopAfter;
               });
    return found;
}

TEST(IndicesByKey, EachKeyHandsBackItsIndicesRising)
{
    // Two keys filed 20 times each, in turn, crowd their runs of slots: each is still told
    // apart from the other and from the keys filed before them.
    std::vector<std::uint64_t> keys = {5, 7, 5, 5, 9, 7};
    for (int i = 0; i < 40; ++i)
        keys.push_back(i % 2 ? 11 : 5);
    CIndicesByKey filed;
    filed.File(keys.size(), [&](std::size_t i) { return keys[i]; });

    for (const std::uint64_t key : {5ull, 7ull, 9ull, 11ull, 6ull})
    {
        SCOPED_TRACE(key);
        std::vector<std::uint32_t> expected;
        for (std::uint32_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key)
                expected.push_back(i);
        EXPECT_EQ(FoundUnder(filed, key), expected);
    }
    EXPECT_EQ(FoundUnder(filed, 5, 2), (std::vector<std::uint32_t>{0, 2})) << "stops when told";

    filed.File(2, [](std::size_t i) { return i == 0 ? 9 : 5; });
    EXPECT_EQ(FoundUnder(filed, 5), (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(FoundUnder(filed, 7), (std::vector<std::uint32_t>{}));
    EXPECT_EQ(FoundUnder(CIndicesByKey(), 5), (std::vector<std::uint32_t>{})) << "none filed";
}
} // namespace
