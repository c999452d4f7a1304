// The main of every test program whose code has the settings globals (settings/Settings.h):
// GoogleTest's, and after each test a check that the test gave every global back. A test that
// leaves the drawing scale, the data folder or the language changed would make the tests that
// run after it (in shuffled order) pass or fail by chance; tests set them through a
// CSettingsScope.
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

namespace
{
class CSettingsUnchanged : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { m_before = SSettingsValues::Current(); }

    void OnTestEnd(const testing::TestInfo&) override
    {
        const CString changed = m_before.Differences(SSettingsValues::Current());
        if (changed.IsEmpty())
            return;
        ADD_FAILURE() << "the test left settings globals changed (set them through a "
                         "CSettingsScope):\n"
                      << ToUtf8(std::wstring_view(changed, changed.GetLength()));
        // The next tests start from the values this one found.
        m_before.Apply();
    }

    SSettingsValues m_before;
};
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Appended last: end events go to the listeners in reverse order, so its failure is
    // counted against the test before the printer reports the test's result.
    testing::UnitTest::GetInstance()->listeners().Append(new CSettingsUnchanged);
    return RUN_ALL_TESTS();
}
