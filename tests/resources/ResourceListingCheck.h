// A deliverable's resource list, checked: a module made with it has made nothing, a search for
// ids it does not hold makes nothing, and each read makes what it reads.
#pragma once

#include "Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// One resource to read: data by type and number (with the bytes it must begin with), or a
// dialog template by number (type null).
struct SListedResource
{
    const wchar_t* type;
    unsigned int id;
    std::string_view begins = {};
};

// How an icon file and a bitmap file begin.
inline constexpr std::string_view kIconFileStart("\0\0\1\0", 4);
inline constexpr std::string_view kBitmapFileStart("BM", 2);

inline void ExpectListedWithoutBeingMade(void (*list)(CResourceModule& module),
                                         const std::vector<SListedResource>& reads)
{
    CResourceModule listed("listed", list);
    EXPECT_EQ(listed.CountMade(), 0) << "made when listed";
    constexpr unsigned int kHeldByNone = 65535;
    EXPECT_EQ(listed.FindData(L"ICON", kHeldByNone), nullptr);
    EXPECT_EQ(listed.FindData(L"BITMAP", kHeldByNone), nullptr);
    EXPECT_EQ(listed.FindDialog(kHeldByNone), nullptr);
    EXPECT_EQ(listed.CountMade(), 0) << "made by a search that missed";

    for (const SListedResource& read : reads)
    {
        SCOPED_TRACE(read.id);
        if (!read.type)
        {
            const CDialogTemplate* dialog = listed.FindDialog(read.id);
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(dialog->items.empty());
            continue;
        }
        const std::string* data = listed.FindData(read.type, read.id);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::string_view(*data).substr(0, read.begins.size()), read.begins);
    }
    EXPECT_EQ(listed.CountMade(), static_cast<int>(reads.size())) << "made more than was read";
}
