// The wizard's documents of three whole walks on the demo data, compared byte for byte with
// the documents kept beside this test (furnished/). A regression net, not a check of the
// furnishing's rules (the hand-worked rooms of FurnishRunTest are those): a change of the code
// that should not change what the wizard writes (a rename, a table made of a switch) must
// leave these three documents as they were. A change that means to change them (the demo
// catalog, a furnishing rule) records them again, and its review reads the difference.
#include "BuildFolders.h"
#include "WizardRun.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
using namespace wizardrun;
namespace fs = std::filesystem;

std::string ReadKept(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SWalk
{
    const char* file; // the kept document, in furnished/
    std::vector<PageStep> steps;
};

class FurnishedDocuments : public CWizardRunTest
{
};

// The rectangle with its door and window, every default; the L (shape 1) with a door and a
// window; the open U (shape 3) with a window only. Every appliance is ticked by default, so
// each walk places the sink, dishwasher, stove, hood, tall unit and refrigerator and the
// corner units its shape has.
TEST_F(FurnishedDocuments, TheDefaultLAndUKitchensAreFurnishedAsKept)
{
    const SWalk walks[] = {
        {"default.xml", {NextToTheEnd()}},
        {"l-shape.xml", {Shape(1), NextAsOffered(), Counts(L"1", L"1"), NextToTheEnd()}},
        {"open-u.xml", {Shape(3), NextAsOffered(), Counts(L"0", L"1"), NextToTheEnd()}},
    };
    const fs::path kept = fs::path(buildfolders::Source()) / "wizard/tests/exports/furnished";
    for (const SWalk& walk : walks)
    {
        SCOPED_TRACE(walk.file);
        const SRun run = Run(walk.steps);
        ASSERT_TRUE(run.result);
        EXPECT_EQ(m_messages.GetCount(), 0) << ToUtf8(m_messages.GetLastText().Str());
        const std::string written = ToUtf8(run.xml.Str());
        const std::string expected = ReadKept(kept / walk.file);
        if (written == expected)
            continue;
        // The document written, for the review of a change that means to change it.
        const fs::path actual =
            fs::temp_directory_path() / ("vlcr-furnished-" + std::to_string(getpid()) + "-" + walk.file);
        std::ofstream(actual, std::ios::binary) << written;
        ADD_FAILURE() << "the wizard wrote another document than " << (kept / walk.file)
                      << "; written to " << actual;
    }
}
} // namespace
