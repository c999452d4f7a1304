/*
 * Tests the data tool through RunDataTool, the way its command line would be used. Each test works
 * in a temporary folder of its own: it writes source files there, runs encode, decode or pack, and
 * checks the exit code, the message and the files left behind. Exit code 2 stands for a refused
 * command line and 1 for work that failed. Failure cases also check that earlier targets stay
 * untouched, and the archive tests mount what was packed and read it back.
 */
#include "DataTool.h"

#include "archive/ArchiveFileSystem.h"
#include "archive/ArchiveXml.h"
#include "archive/EngineHeaders.h"
#include "codec/EncodedFile.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The CRLF and the two-byte accented letter show up a conversion that changes line ends or
// re-encodes the text.
const std::string kXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<Labels Text=\"\xC3\xA9\"/>";

std::string ReadAll(const fs::path& path)
{
    // Binary mode, and iterators that do not skip white space, return the file byte for byte.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A catalog of some 600 KB: larger than two of the pieces the tool reads at a time.
std::string LargeXml()
{
    std::string xml = "<?xml version=\"1.0\"?>\r\n<Catalog>\r\n";
    // The running number makes each line different, so a piece lost, repeated or out of order
    // changes the text. In the name, the hex escape ends at the n because n is no hex digit; a
    // letter from a to f there would become part of it.
    for (int i = 0; xml.size() < 600'000; ++i)
        xml += "<I ID=\"U" + std::to_string(i) + "\" Name=\"caj\xC3\xB3n\"/>\r\n";
    return xml + "</Catalog>\r\n";
}

// The names directly in the folder, subfolders included. A set makes the comparison independent of
// the order in which the directory is listed.
std::set<std::string> FileNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Lets the process write files of at most a given size, as a full disk would.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // A write past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with an error the tool can report. It is ignored before
        // the limit is set and restored after the limit is lifted, so the limit is not in force
        // without it.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

class DataToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vlcr-tool-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        // The file system is closed before the folder is removed, since archives mounted by a test
        // lie in that folder.
        CloseArchiveFileSystem();
        fs::remove_all(m_folder);
    }
    // An argument starting with @ names a file in the test's folder: "@big.xml" becomes big.xml
    // under m_folder, while "-" and options pass unchanged. The arguments are taken by value, so a
    // case's own list is not altered. Both streams are emptied first, so the checks see this run's
    // output only.
    int Run(std::vector<std::string> args)
    {
        m_out.str("");
        m_err.str("");
        for (std::string& arg : args)
        {
            if (arg.starts_with("@"))
                arg = (m_folder / arg.substr(1)).string();
        }
        return RunDataTool(args, m_out, m_err);
    }

    fs::path m_folder;
    std::ostringstream m_out;
    std::ostringstream m_err;
    CSettingsScope m_settings;
};

TEST_F(DataToolTest, CommandLinesItRefuses)
{
    struct SCase
    {
        const char* name;
        std::vector<std::string> args;
    };
    // Each row must be refused for its form alone: the files named do not exist, yet the answer is
    // 2 with the usage, not 1. The value 7x begins with a valid number, so reading only its digits
    // would wrongly accept it.
    const SCase cases[] = {
        {"nothing", {}},
        {"an unknown command", {"convert", "@a", "@b"}},
        {"one operand", {"encode", "@a"}},
        {"three operands", {"decode", "@a", "@b", "@c"}},
        {"a SubProduct that is no number", {"encode", "--subproduct", "7x", "@a", "@b"}},
        {"a SubProduct without its value", {"encode", "@a", "@b", "--subproduct"}},
        {"a SubProduct for packing", {"pack", "--subproduct", "1", "@a", "@b"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.args), 2);
        EXPECT_NE(m_err.str().find("usage:"), std::string::npos);
    }
}

TEST_F(DataToolTest, EncodedFilesReadBackWithTheirSubProduct)
{
    WriteAll(m_folder / "plain.xml", std::string(kUtf8ByteOrderMark) + kXml);
    // The negative number shows that a value starting with a dash is not taken for an option. The
    // option stands before the operands here and after them in the next run, and both must work.
    ASSERT_EQ(Run({"encode", "--subproduct", "-7", "@plain.xml", "@enc.xml"}), 0) << m_err.str();
    ASSERT_EQ(Run({"decode", "@enc.xml", "@back.xml", "--subproduct", "-7"}), 0) << m_err.str();
    // A person reads the decoded file as the system's plain files are written.
    EXPECT_EQ(ReadAll(m_folder / "back.xml"), std::string(kUtf8ByteOrderMark) + kXml);
    // With "-" as the target the text goes to the output stream, without the byte order mark that
    // a decoded file starts with.
    EXPECT_EQ(Run({"decode", "--subproduct", "-7", "@enc.xml", "-"}), 0);
    EXPECT_EQ(m_out.str(), kXml);

    struct SCase
    {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    };
    WriteAll(m_folder / "notes.txt", "not XML at all");
    // The first row leaves out the SubProduct although enc.xml was encoded with -7, so a wrong
    // SubProduct must be reported as a failure and not give garbled text.
    const SCase cases[] = {
        {"decoding with another SubProduct", {"decode", "@enc.xml", "@x.xml"}, "not an encoded"},
        {"decoding a plain file", {"decode", "@plain.xml", "@x.xml"}, "not an encoded"},
        {"decoding a missing file", {"decode", "@none.xml", "@x.xml"}, "cannot read"},
        {"encoding an encoded file", {"encode", "@enc.xml", "@x.xml"}, "not a plain XML"},
        {"encoding a text that is no XML", {"encode", "@notes.txt", "@x.xml"}, "not a plain XML"},
        {"encoding into a missing folder", {"encode", "@plain.xml", "@no/x.xml"}, "cannot write"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.args), 1);
        EXPECT_NE(m_err.str().find(c.message), std::string::npos) << m_err.str();
        EXPECT_FALSE(fs::exists(m_folder / "x.xml"));
    }
}

// The output is the name given: a file whose name differs only in case is another file and is
// left as it was.
TEST_F(DataToolTest, EncodeWritesTheExactNameGiven)
{
    WriteAll(m_folder / "plain.xml", kXml);
    WriteAll(m_folder / "catalog.xml", "the user's own file");
    ASSERT_EQ(Run({"encode", "@plain.xml", "@Catalog.xml"}), 0) << m_err.str();
    // Expects three names, so the test needs a file system that tells case apart; elsewhere the
    // two catalogs would be one file.
    EXPECT_EQ(FileNames(m_folder), (std::set<std::string>{"Catalog.xml", "catalog.xml", "plain.xml"}));
    EXPECT_EQ(ReadAll(m_folder / "catalog.xml"), "the user's own file");
    EXPECT_TRUE(HasEncodedMarker(ReadAll(m_folder / "Catalog.xml")));
}

// A named pipe as the source is refused at once as a file that cannot be read: the tool never
// waits for a writer. It runs in a child process that an alarm ends, so a tool that waits
// fails this test instead of hanging it.
TEST_F(DataToolTest, ANamedPipeIsRefusedWithoutWaiting)
{
    const fs::path pipe = m_folder / "pipe.xml";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const char* command : {"encode", "decode"})
    {
        SCOPED_TRACE(command);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // The alarm's signal ends a child that is still waiting after ten seconds. WIFEXITED
            // is then false in the parent, which tells waiting apart from a wrong answer.
            alarm(10);
            std::ostringstream out;
            std::ostringstream err;
            const int code = RunDataTool({command, pipe.string(), (m_folder / "x.xml").string()},
                                         out, err);
            // The child leaves with _exit so that it does not return into the test framework,
            // where its TearDown would remove the folder the parent still uses. It turns the
            // outcome into 0 for the expected refusal and 3 for anything else.
            _exit(code == 1 && err.str().find("cannot read") != std::string::npos ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the tool waited on the pipe";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_FALSE(fs::exists(m_folder / "x.xml"));
    }
}

// Files are converted piece by piece. The byte order mark shifts every piece off the codec's
// 57-byte lines, and line breaks added every 1,001 characters make groups straddle pieces:
// the files must come out as whole-file conversion in memory makes them.
TEST_F(DataToolTest, LargeFilesConvertAsInMemory)
{
    const std::string xml = LargeXml();
    WriteAll(m_folder / "big.xml", std::string(kUtf8ByteOrderMark) + xml);
    ASSERT_EQ(Run({"encode", "--subproduct", "3", "@big.xml", "@big.enc"}), 0) << m_err.str();
    // EncodeXmlFile takes the SubProduct from the settings of this process, so it must be the 3
    // given to the tool for the bytes to agree.
    m_settings.SubProduct(3);
    const std::string encoded = ReadAll(m_folder / "big.enc");
    // Comparing inside EXPECT_TRUE keeps a failure from printing both texts of several hundred
    // thousand bytes.
    EXPECT_TRUE(encoded == EncodeXmlFile(xml));

    // The marker is copied whole, and breaks are added only in the text after it, the first one
    // 1,001 characters in. The last stretch may be shorter, since substr stops at the end.
    std::string loose = encoded.substr(0, kEncodedMarker.size());
    for (std::size_t at = loose.size(); at < encoded.size(); at += 1001)
        loose += encoded.substr(at, 1001) + "\r\n";
    WriteAll(m_folder / "loose.enc", loose);
    for (const char* name : {"@big.enc", "@loose.enc"})
    {
        SCOPED_TRACE(name);
        ASSERT_EQ(Run({"decode", "--subproduct", "3", name, "@back.xml"}), 0) << m_err.str();
        EXPECT_TRUE(ReadAll(m_folder / "back.xml") == std::string(kUtf8ByteOrderMark) + xml);
    }
}

TEST_F(DataToolTest, AFailedConversionLeavesThePreviousTarget)
{
    WriteAll(m_folder / "big.xml", LargeXml());
    ASSERT_EQ(Run({"encode", "@big.xml", "@big.enc"}), 0) << m_err.str();
    // This file is properly encoded, but what it holds is no XML, so the fault shows only once the
    // text has been decoded.
    WriteAll(m_folder / "words.enc", EncodeXmlFile("just words, no markup"));
    WriteAll(m_folder / "old.enc", "previous encoded");
    WriteAll(m_folder / "old.xml", "previous plain");
    // Taken after the sources and old targets are written, so any further name found later was
    // left by a failed run.
    const std::set<std::string> before = FileNames(m_folder);
    struct SCase
    {
        const char* name;
        std::vector<std::string> args;
        rlim_t sizeLimit; // the most the process may write into one file
        const char* message;
    };
    // Both outputs are well over 300,000 bytes, since the plain text alone has at least 600,000.
    // The write therefore fails partway, when part of the output has already been produced. The
    // third row sets no such limit, as its failure lies in the text.
    const SCase cases[] = {
        {"encoding onto a full disk", {"encode", "@big.xml", "@old.enc"}, 300'000, "cannot write"},
        {"decoding onto a full disk", {"decode", "@big.enc", "@old.xml"}, 300'000, "cannot write"},
        {"decoding a text that is no XML",
         {"decode", "@words.enc", "@old.xml"},
         RLIM_INFINITY,
         "not an encoded"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        int result = 0;
        {
            // The limit covers only the tool's run. It ends with this block, before the checks,
            // which may themselves write to a log.
            CFileSizeLimit limit(c.sizeLimit);
            result = Run(c.args);
        }
        EXPECT_EQ(result, 1);
        EXPECT_NE(m_err.str().find(c.message), std::string::npos) << m_err.str();
        EXPECT_EQ(ReadAll(m_folder / "old.enc"), "previous encoded");
        EXPECT_EQ(ReadAll(m_folder / "old.xml"), "previous plain");
        EXPECT_EQ(FileNames(m_folder), before) << "no temporary file is left";
    }
}

TEST_F(DataToolTest, PackedFolderMountsAsADataArchive)
{
    const fs::path source = m_folder / "source";
    const std::string labels = kXml + std::string(5000, ' ') + "<!-- compressible -->";
    WriteAll(source / "data" / "plain-labels.xml", labels);
    WriteAll(source / "font" / "verdana_8.bmp", "BM font");
    // The length is given because the text starts with a zero byte, at which a plain string
    // literal would end and leave nothing.
    WriteAll(source / "Textures" / "Wood.pgj", std::string("\0JPEG", 5));
    ASSERT_EQ(Run({"encode", "@source/data/plain-labels.xml", "@source/data/XLabels.xml"}), 0)
        << m_err.str();
    // Pack takes the target first and the source second, the reverse of encode and decode.
    ASSERT_EQ(Run({"pack", "@data.dll", "@source"}), 0) << m_err.str();

    // The same folder packs to the same bytes.
    ASSERT_EQ(Run({"pack", "@again.dll", "@source"}), 0) << m_err.str();
    // Nothing that changes from run to run, such as the time of packing, may get into the archive.
    EXPECT_EQ(ReadAll(m_folder / "data.dll"), ReadAll(m_folder / "again.dll"));

    m_settings.DataFolder(CString(m_folder.string()));
    // The labels were encoded above without naming a SubProduct, and reading them back under 0
    // relies on that being what the tool uses by default.
    m_settings.SubProduct(0);
    ASSERT_TRUE(OpenArchiveFileSystem());
    ASSERT_TRUE(MountDataArchives(g_strDataFolder, kPathlumeArchives).size() == 1); // no Vlcr.dll
    struct SCase
    {
        const wchar_t* name;
        std::string content;
    };
    // The second and third names differ from the packed ones in case, and the third uses a
    // backslash, so the lookup must accept both differences.
    const SCase cases[] = {
        {L"data/plain-labels.xml", labels},
        {L"FONT/Verdana_8.BMP", "BM font"},
        {L"textures\\wood.pgj", std::string("\0JPEG", 5)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.name));
        std::string bytes;
        EXPECT_TRUE(ReadArchiveFile(c.name, bytes));
        EXPECT_EQ(bytes, c.content);
    }
    std::string text;
    // The encoded file must come back as the plain text it was made from, which takes it through
    // packing, mounting and decoding together.
    EXPECT_TRUE(ReadArchiveEncodedXmlText(L"data/XLabels.xml", text));
    EXPECT_EQ(text, labels);
}

TEST_F(DataToolTest, AFailedPackLeavesThePreviousArchive)
{
    WriteAll(m_folder / "old.dll", "previous archive");
    // A folder holding only another folder counts as having no files.
    fs::create_directories(m_folder / "empty" / "sub");
    WriteAll(m_folder / "some" / "a.txt", "a");
    struct SCase
    {
        const char* name;
        std::vector<std::string> args;
    };
    // The last row names the old archive as both target and source, so the refusal must come
    // before the target is touched.
    const SCase cases[] = {
        {"a folder without files", {"pack", "@old.dll", "@empty"}},
        {"a missing folder", {"pack", "@old.dll", "@none"}},
        {"a file as the folder", {"pack", "@old.dll", "@old.dll"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.args), 1);
        EXPECT_EQ(ReadAll(m_folder / "old.dll"), "previous archive");
    }
    // The source is good here and only the target's folder is missing. The tool must fail and not
    // create that folder.
    EXPECT_EQ(Run({"pack", "@none/x.dll", "@some"}), 1);
    EXPECT_FALSE(fs::exists(m_folder / "none"));
}

TEST_F(DataToolTest, AnArchiveInsideTheFolderItPacksLeavesItselfOut)
{
    WriteAll(m_folder / "self" / "a.txt", "a");
    ASSERT_EQ(Run({"pack", "@self/self.dll", "@self"}), 0) << m_err.str();
    // The second run matters most: self.dll from the first now lies in the folder being packed,
    // and would be taken in as an ordinary file if it were not left out.
    ASSERT_EQ(Run({"pack", "@self/self.dll", "@self"}), 0) << m_err.str();
    m_settings.DataFolder(CString((m_folder / "self").string()));
    ASSERT_TRUE(OpenArchiveFileSystem());
    ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/self.dll"));
    // The archive just added is the first one mounted, at index 0. A count of 1 means a.txt alone;
    // with the archive in itself it would be 2.
    EXPECT_EQ(GetArchiveFileSystem()->getFileArchive(0)->getFileList()->getFileCount(), 1u);
    std::string bytes;
    EXPECT_TRUE(ReadArchiveFile(L"a.txt", bytes));
    EXPECT_EQ(bytes, "a");
}
} // namespace
