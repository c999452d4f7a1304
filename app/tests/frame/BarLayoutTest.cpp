#include "BarLayout.h"

#include <gtest/gtest.h>

TEST(BarLayout, Placeholder)
{
}
