/*
 * Exercises file access on a real temporary folder: opening, seeking, renaming and searching with
 * CFile and CFileFind, then replacing whole files with WriteFileAtomically and CAtomicFileWriter.
 * Each test builds its own CFileTestFolder, acts through the class under test, and checks the
 * result with the folder's plain standard library helpers, so an error in CFile cannot hide
 * itself. CFile and CFileFind match names without regard to case, while the atomic writers take
 * the name exactly as given. The atomic tests share a fixture that can cap the file size to make a
 * write fail part way.
 */
#include "AtomicFile.h"
#include "CFile.h"
#include "CFileFind.h"
#include "FileTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

CString At(const CFileTestFolder& folder, const std::string& relative)
{
    return CString(folder / relative);
}

// Write reports failure by throwing, so there is no result to return; the tests for refused writes
// rely on the exception passing through here.
void WriteText(CFile& file, const std::string& text)
{
    file.Write(text.data(), static_cast<unsigned>(text.size()));
}

// Reads from the start wherever the file is positioned, and leaves the position after the last
// byte read.
std::string ReadAll(CFile& file)
{
    std::string text(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    // Read may deliver fewer bytes than asked for, so the text is cut to the count it returns.
    text.resize(file.Read(text.data(), static_cast<unsigned>(text.size())));
    return text;
}

} // namespace

// Each row opens one path in a fresh folder, writes if the open worked, and compares file.bin on
// disk with the expected content.
TEST(CFileOpen, CreatesTruncatesAppendsAndRefuses)
{
    struct Case
    {
        const char* name;
        // Absent and empty differ: nullopt means that file.bin is not created before the open at
        // all.
        std::optional<std::string> existing; // content of "file.bin" before the open
        std::string path;
        unsigned flags;
        // modeNoTruncate leaves the position at 0, so "ab" over "123456" gives "ab3456"; only a
        // seek to the end makes the write append.
        bool seekToEnd;
        std::string written;
        bool opens;
        std::optional<std::string> after; // content of "file.bin" after; nullopt: absent
    } cases[] = {
        {"create makes a new file",
         {},
         "file.bin",
         CFile::modeCreate | CFile::modeWrite,
         false,
         "abc",
         true,
         "abc"},
        {"create truncates an existing file", "old content", "file.bin",
         CFile::modeCreate | CFile::modeWrite, false, "new", true, "new"},
        {"no-truncate keeps the content and appends at the end", "old", "file.bin",
         CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, true, "+more", true,
         "old+more"},
        {"no-truncate writes over the start without seeking", "123456", "file.bin",
         CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, false, "ab", true,
         "ab3456"},
        {"read of a missing file fails", {}, "file.bin", CFile::modeRead, false, "", false, {}},
        {"write without create of a missing file fails",
         {},
         "file.bin",
         CFile::modeWrite,
         false,
         "",
         false,
         {}},
        {"create in a missing folder fails",
         {},
         "missing/file.bin",
         CFile::modeCreate | CFile::modeWrite,
         false,
         "",
         false,
         {}},
        {"a folder is not a file", {}, "folder", CFile::modeRead, false, "", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFileTestFolder folder;
        // Present in every row so that opening a folder as a file can be tried; the rows that
        // write file.bin are not affected by it.
        folder.MakeFolder("folder");
        if (c.existing)
            folder.Put("file.bin", *c.existing);
        CFile file;
        // A refused open comes back as a false result here, not as an exception; the constructor
        // behaves differently.
        ASSERT_EQ(file.Open(At(folder, c.path), c.flags | CFile::shareDenyWrite), c.opens);
        if (c.opens)
        {
            if (c.seekToEnd)
                file.SeekToEnd();
            WriteText(file, c.written);
            file.Close();
        }
        // Holds on both paths: after Close, and after an Open that failed.
        EXPECT_EQ(file.IsOpen(), false);
        // Also proves that a failed open did not leave an empty file.bin behind.
        EXPECT_EQ(CFileTestFolder::Exists(folder / "file.bin"), c.after.has_value());
        if (c.after)
        {
            EXPECT_EQ(CFileTestFolder::Read(folder / "file.bin"), *c.after);
        }
    }
}

// All rows use the same open file, so each one must seek before it reads and cannot depend on
// where the row before stopped.
TEST(CFileReadSeek, PositionsLengthAndShortReads)
{
    CFileTestFolder folder;
    folder.Put("digits.txt", "0123456789");
    CFile file(At(folder, "digits.txt"), CFile::modeReadWrite | CFile::typeBinary);
    EXPECT_EQ(file.GetLength(), 10u);

    struct Case
    {
        const char* name;
        long long offset;
        unsigned from;
        unsigned count;
        // The absolute position Seek must return: offset -2 from the end of 10 bytes gives 8, and
        // the two bytes from there are "89".
        unsigned long long position;
        std::string read;
    } cases[] = {
        {"from the start", 3, CFile::begin, 4, 3, "3456"},
        {"from the end", -2, CFile::end, 2, 8, "89"},
        {"a read past the end is short", 7, CFile::begin, 10, 7, "789"},
        {"at the end nothing is read", 0, CFile::end, 4, 10, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(file.Seek(c.offset, c.from), c.position);
        EXPECT_EQ(file.GetPosition(), c.position);
        std::string buffer(c.count, '\0');
        // The cut to the returned count turns a request for 10 bytes at position 7 into "789".
        buffer.resize(file.Read(buffer.data(), c.count));
        EXPECT_EQ(buffer, c.read);
    }
    // Three before the end of 10 is 7, and one further from the current position is 8.
    file.Seek(-3, CFile::end);
    file.Seek(1, CFile::current);
    EXPECT_EQ(file.GetPosition(), 8u);

    // A position before the start of the file is an error and is not clamped to 0.
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
    // Past the end is allowed; the write leaves zero bytes in the gap.
    file.Seek(12, CFile::begin);
    // The file has 10 bytes and the write starts at 12, so bytes 10 and 11 become zero and the
    // length 13.
    WriteText(file, "X");
    // The length is passed explicitly because the literal contains zero bytes, at which a plain
    // conversion from char* would stop.
    EXPECT_EQ(ReadAll(file), std::string("0123456789\0\0X", 13));
    // Shortening drops the bytes after the fourth.
    file.SetLength(4);
    EXPECT_EQ(ReadAll(file), "0123");
}

TEST(CFileErrors, FailuresThrowInsteadOfPassingSilently)
{
    CFileTestFolder folder;
    folder.Put("data.txt", "abc");
    // Opened for reading only, so the failure comes from the write and the content must stay as it
    // was.
    CFile readOnly(At(folder, "data.txt"), CFile::modeRead | CFile::shareDenyNone);
    EXPECT_THROW(WriteText(readOnly, "x"), CFileException);
    EXPECT_EQ(CFileTestFolder::Read(folder / "data.txt"), "abc");

    // Never opened: reading, writing and asking for the length must each throw, not return 0 as if
    // the file were empty.
    CFile closed;
    char byte;
    EXPECT_THROW(closed.Read(&byte, 1), CFileException);
    EXPECT_THROW(WriteText(closed, "x"), CFileException);
    EXPECT_THROW(closed.GetLength(), CFileException);
    // The constructor has no result to return, so a failed open throws here where Open would
    // return false.
    EXPECT_THROW(CFile(At(folder, "missing.txt"), CFile::modeRead), CFileException);
}

TEST(CFileNames, CaseAndSeparatorsAndUtf8)
{
    CFileTestFolder folder;
    folder.Put("data/xlabels.xml", "labels");
    // Reading finds the file whatever the case and separators of the path.
    {
        CFile file;
        // The folder part is matched as well: DATA finds data, and the backslashes act as
        // separators.
        ASSERT_TRUE(file.Open(CString(folder.Path()) + L"\\DATA\\XLabels.XML", CFile::modeRead));
        EXPECT_EQ(ReadAll(file), "labels");
        // The name is given back as the caller spelled it, not as xlabels.xml on disk.
        EXPECT_EQ(file.GetFileName(), L"XLabels.XML");
        EXPECT_EQ(file.GetFileTitle(), L"XLabels");
    }
    // Creating replaces the existing file of another case rather than adding a second one, and
    // puts a new file into the folder as it is spelled on disk.
    {
        // Both files close at the end of this block, before the folder is listed and the content
        // read back.
        CFile file(CString(folder.Path()) + L"/Data/XLABELS.xml",
                   CFile::modeCreate | CFile::modeWrite);
        WriteText(file, "replaced");
        CFile other(CString(folder.Path()) + L"/DATA/New.xml",
                    CFile::modeCreate | CFile::modeWrite);
    }
    // Names sorts by byte value, so the capital N comes before the small x. New.xml lies in data,
    // and no second folder Data or DATA was made.
    EXPECT_EQ(folder.Names("data"), (std::vector<std::string>{"New.xml", "xlabels.xml"}));
    EXPECT_EQ(CFileTestFolder::Read(folder / "data/xlabels.xml"), "replaced");

    // Names outside the basic plane and accents are UTF-8 on disk.
    {
        CFile file(CString(folder.Path()) + L"/caf\u00E9\U0001F600.txt",
                   CFile::modeCreate | CFile::modeWrite);
    }
    // The accented letter takes the two bytes C3 A9 and the emoji the four bytes F0 9F 98 80.
    EXPECT_TRUE(CFileTestFolder::Exists(folder / "caf\xC3\xA9\xF0\x9F\x98\x80.txt"));
}

TEST(CFileRemoveRename, NeverReplacesAnotherFile)
{
    CFileTestFolder folder;
    folder.Put("a.txt", "A");
    folder.Put("b.txt", "B");

    // B.TXT matches b.txt when case is ignored, so the rename counts as replacing another file and
    // is refused.
    EXPECT_THROW(CFile::Rename(At(folder, "a.txt"), At(folder, "B.TXT")), CFileException);
    EXPECT_EQ(CFileTestFolder::Read(folder / "b.txt"), "B");

    CFile::Rename(At(folder, "A.txt"), At(folder, "c.txt"));
    // The target matches an existing file here too, but it is the source itself, so the rename
    // must go through.
    CFile::Rename(At(folder, "c.txt"), At(folder, "C.txt")); // a change of case only
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"C.txt", "b.txt"}));

    CFile::Remove(At(folder, "B.TXT"));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"C.txt"}));
    // b.txt went with the Remove of B.TXT above, and removing a missing file throws.
    EXPECT_THROW(CFile::Remove(At(folder, "b.txt")), CFileException);
}

// Compares the entries in the order CFileFind gives them, without sorting: Sub/ follows d.xmlx, so
// case is ignored in the order as well as in the match.
TEST(CFileFindMatches, PatternsFoldersAndTheIterationLoop)
{
    CFileTestFolder folder;
    folder.Put("Data/b.xml", "bb");
    folder.Put("Data/A.XML", "a");
    folder.Put("Data/c.txt", "ccc");
    folder.Put("Data/d.xmlx", "");
    folder.MakeFolder("Data/Sub");

    struct Case
    {
        const char* name;
        std::string pattern;
        std::vector<std::string> found; // "name/" marks a folder
    } cases[] = {
        {"extension without regard to case", "data\\*.xml", {"A.XML", "b.xml"}},
        {"one character", "DATA/?.txt", {"c.txt"}},
        {"star-dot-star lists everything",
         "Data/*.*",
         {"./", "../", "A.XML", "b.xml", "c.txt", "d.xmlx", "Sub/"}},
        {"an exact name of another case is an existence test", "data/B.XML", {"b.xml"}},
        {"a folder by name", "data/sub", {"Sub/"}},
        {"no match", "Data/*.jpg", {}},
        {"missing folder", "Nothing/*", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFileFind find;
        // Only tells whether there is a first match; the entry itself cannot be read until
        // FindNextFile has been called.
        bool more = find.FindFile(CString(folder / c.pattern));
        EXPECT_EQ(more, !c.found.empty());
        std::vector<std::string> found;
        while (more)
        {
            // Moves to the next match and tells whether another one follows, so the entry must be
            // handled even when this returns false. Testing the result first would lose the last
            // match.
            more = find.FindNextFile();
            found.push_back(ToUtf8(find.GetFileName().Str()) + (find.IsDirectory() ? "/" : ""));
            EXPECT_EQ(find.IsDots(), found.back() == "./" || found.back() == "../");
            if (!find.IsDots())
            {
                const std::string expected = folder / ("Data/" + ToUtf8(find.GetFileName().Str()));
                EXPECT_EQ(find.GetFilePath(), CString(expected));
            }
        }
        EXPECT_EQ(found, c.found);
    }

    CFileFind find;
    ASSERT_TRUE(find.FindFile(CString(folder / "data/C.TXT")));
    EXPECT_EQ(find.GetFileName(), L""); // nothing to read before the first FindNextFile
    // False because c.txt is the only match, yet it is now the current entry and its length and
    // title can be read.
    EXPECT_FALSE(find.FindNextFile());
    EXPECT_EQ(find.GetLength(), 3u);
    EXPECT_EQ(find.GetFileTitle(), L"c");
}

// A write that fails half-way: the process may write at most a few bytes to any file.
class CAtomicWriteFixture : public testing::Test
{
protected:
    // Lowers the largest size this process may write to a file. Going over it normally raises
    // SIGXFSZ, which ends the process; with the signal ignored the write returns an error that the
    // code under test can handle.
    void LimitFileSize(rlim_t bytes)
    {
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &m_saved), 0);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again afterwards.
        limit.rlim_cur = bytes;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        m_limited = true;
    }
    // Restored before anything is checked, so that test output written to a file is not cut.
    void RestoreFileSize()
    {
        // Makes a second call harmless: the tests restore the limit themselves and TearDown does
        // so again.
        if (m_limited)
        {
            setrlimit(RLIMIT_FSIZE, &m_saved);
            std::signal(SIGXFSZ, m_oldHandler);
            m_limited = false;
        }
    }
    // Runs even when a fatal assertion ended the test early, so the limit cannot carry over into
    // later tests.
    void TearDown() override { RestoreFileSize(); }

    CFileTestFolder m_folder;

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = SIG_DFL;
    // Set once the new limit is in force, so the saved values are put back only after they were
    // really replaced.
    bool m_limited = false;
};

// After each refused write the folder listings must match the start exactly, which catches a
// leftover temporary file under whatever name it has.
TEST_F(CAtomicWriteFixture, FailuresKeepTheOldFileAndLeaveNoTemporary)
{
    m_folder.Put("Projects/kitchen.vlc", "old project");
    struct Case
    {
        const char* name;
        std::string path;
    } cases[] = {
        {"folder does not exist", "Missing/kitchen.vlc"},
        {"target is a folder", "Projects"},
        {"path ends with a separator", "Projects/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(WriteFileAtomically(CString(m_folder / c.path), "new content"));
        // Shows that the missing folder was not created on the way.
        EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"Projects"});
        EXPECT_EQ(m_folder.Names("Projects"), std::vector<std::string>{"kitchen.vlc"});
        EXPECT_EQ(CFileTestFolder::Read(m_folder / "Projects/kitchen.vlc"), "old project");
    }

    const std::string large(64 * 1024, 'x');
    const CString target(m_folder / "Projects/kitchen.vlc");
    // The content is 64 KiB and the limit 4 bytes, so the write starts and then breaks off, unlike
    // the rows above, which fail because of their path.
    LimitFileSize(4);
    const bool written = WriteFileAtomically(target, large);
    RestoreFileSize();
    EXPECT_FALSE(written);
    EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"Projects"});
    EXPECT_EQ(m_folder.Names("Projects"), std::vector<std::string>{"kitchen.vlc"});
    EXPECT_EQ(CFileTestFolder::Read(m_folder / "Projects/kitchen.vlc"), "old project");
}

// A file written in pieces takes the target's place only when committed whole.
TEST_F(CAtomicWriteFixture, APieceByPieceWriteReplacesTheTargetOnlyOnCommit)
{
    m_folder.Put("Projects/kitchen.vlc", "old project");
    const CString target(m_folder / "Projects\\kitchen.vlc");
    // Sized for the 64 KiB limit used below: one piece of 40 KiB fits, two make 80 KiB and do not.
    const std::string piece(40 * 1024, 'p');
    {
        CAtomicFileWriter writer(target);
        ASSERT_TRUE(writer.IsOpen());
        EXPECT_TRUE(writer.Write(piece));
        EXPECT_TRUE(writer.Write("end"));
        // Read while the writer is still open: the pieces go elsewhere until Commit, so the target
        // shows its old content.
        EXPECT_EQ(CFileTestFolder::Read(m_folder / "Projects/kitchen.vlc"), "old project");
        // Left without Commit, as a conversion that fails half-way leaves it.
    }
    // Leaving the block destroyed the writer, which must take its temporary file with it.
    EXPECT_EQ(m_folder.Names("Projects"), std::vector<std::string>{"kitchen.vlc"});
    EXPECT_EQ(CFileTestFolder::Read(m_folder / "Projects/kitchen.vlc"), "old project");

    {
        CAtomicFileWriter writer(target);
        // Set after the writer has opened its file, so opening succeeds and the second piece is
        // the first thing to fail.
        LimitFileSize(64 * 1024);
        const bool first = writer.Write(piece);
        const bool second = writer.Write(piece);
        const bool third = writer.Write("end");
        // Commit has to remember the earlier failure and refuse, or a cut-off file would take the
        // target's place.
        const bool committed = writer.Commit();
        RestoreFileSize();
        EXPECT_TRUE(first);
        EXPECT_FALSE(second);
        EXPECT_FALSE(third) << "nothing is written after a failure";
        EXPECT_FALSE(committed);
    }
    EXPECT_EQ(m_folder.Names("Projects"), std::vector<std::string>{"kitchen.vlc"});
    EXPECT_EQ(CFileTestFolder::Read(m_folder / "Projects/kitchen.vlc"), "old project");

    CAtomicFileWriter writer(target);
    EXPECT_TRUE(writer.Write(piece));
    EXPECT_TRUE(writer.Write("end"));
    EXPECT_TRUE(writer.Commit());
    EXPECT_FALSE(writer.Commit()) << "one commit only";
    EXPECT_EQ(m_folder.Names("Projects"), std::vector<std::string>{"kitchen.vlc"});
    EXPECT_EQ(CFileTestFolder::Read(m_folder / "Projects/kitchen.vlc"), piece + "end");

    // With no folder to hold the file the writer never opens, and Write and Commit then report
    // false and create nothing.
    CAtomicFileWriter missing(CString(m_folder / "Missing/kitchen.vlc"));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.Write("x"));
    EXPECT_FALSE(missing.Commit());
    EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"Projects"});
}

// Saving takes the path literally, unlike CFile, which would open kitchen.vlc when asked for
// Kitchen.vlc. Only the separators are converted.
TEST_F(CAtomicWriteFixture, WritesTheExactNameAndKeepsThePermissions)
{
    m_folder.Put("Projects/kitchen.vlc", "old");
    // A mode that differs from the usual default for new files, so finding it after the save shows
    // that it was carried over from the old file.
    ASSERT_EQ(chmod((m_folder / "Projects/kitchen.vlc").c_str(), 0600), 0);

    EXPECT_TRUE(WriteFileAtomically(CString(m_folder / "Projects\\kitchen.vlc"), "new"));
    EXPECT_EQ(CFileTestFolder::Read(m_folder / "Projects/kitchen.vlc"), "new");
    struct stat st;
    ASSERT_EQ(stat((m_folder / "Projects/kitchen.vlc").c_str(), &st), 0);
    // The mask drops the file type bits, which st_mode holds together with the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A name that differs only in case is a file of its own; the other one is left alone.
    EXPECT_TRUE(WriteFileAtomically(CString(m_folder / "Projects/Kitchen.vlc"), "chosen"));
    EXPECT_EQ(m_folder.Names("Projects"), (std::vector<std::string>{"Kitchen.vlc", "kitchen.vlc"}));
    EXPECT_EQ(CFileTestFolder::Read(m_folder / "Projects/Kitchen.vlc"), "chosen");
    EXPECT_EQ(CFileTestFolder::Read(m_folder / "Projects/kitchen.vlc"), "new");

    // The folder is taken as written too: "projects" is not "Projects".
    EXPECT_FALSE(WriteFileAtomically(CString(m_folder / "projects/other.vlc"), ""));
    // A write to projects must not create that folder.
    EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"Projects"});
}

// Replacing the path directly would turn the link into a plain file, so the write has to follow
// the chain and replace the file at its end.
TEST_F(CAtomicWriteFixture, ALinkIsKeptAndItsTargetWritten)
{
    m_folder.Put("Real/kitchen.vlc", "old");
    m_folder.MakeFolder("Links");
    struct Case
    {
        const char* name;
        std::string link;
        // A relative target counts from the folder of the link, so ../Real leads from Links to the
        // sibling folder Real.
        std::string pointsAt;
    } cases[] = {
        {"absolute link", "Links/absolute.vlc", m_folder / "Real/kitchen.vlc"},
        {"relative link", "Links/relative.vlc", "../Real/kitchen.vlc"},
        {"link to a link", "Links/second.vlc", "relative.vlc"},
    };
    for (const Case& c : cases)
        ASSERT_EQ(symlink(c.pointsAt.c_str(), (m_folder / c.link).c_str()), 0) << c.name;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Contains the row's name, so the content left by the row before cannot pass for this
        // one's.
        const std::string content = std::string("saved through ") + c.name;
        EXPECT_TRUE(WriteFileAtomically(CString(m_folder / c.link), content));
        struct stat st;
        // lstat describes the link itself; stat would follow it and report a regular file.
        ASSERT_EQ(lstat((m_folder / c.link).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
        EXPECT_EQ(CFileTestFolder::Read(m_folder / "Real/kitchen.vlc"), content);
        // Real holds just the one file, so no temporary was left beside the target.
        EXPECT_EQ(m_folder.Names("Real"), std::vector<std::string>{"kitchen.vlc"});
    }

    // A link to a file not there yet makes that file; a loop of links writes nothing.
    ASSERT_EQ(symlink("../Real/new.vlc", (m_folder / "Links/new.vlc").c_str()), 0);
    EXPECT_TRUE(WriteFileAtomically(CString(m_folder / "Links/new.vlc"), "new"));
    EXPECT_EQ(CFileTestFolder::Read(m_folder / "Real/new.vlc"), "new");
    // loop-a points to loop-b and loop-b back to loop-a, so following them never reaches a file
    // and has to be given up.
    ASSERT_EQ(symlink("loop-b.vlc", (m_folder / "Links/loop-a.vlc").c_str()), 0);
    ASSERT_EQ(symlink("loop-a.vlc", (m_folder / "Links/loop-b.vlc").c_str()), 0);
    EXPECT_FALSE(WriteFileAtomically(CString(m_folder / "Links/loop-a.vlc"), "x"));
    // The failed write through the loop changed neither link and left no temporary in Links.
    EXPECT_EQ(m_folder.Names("Links"),
              (std::vector<std::string>{"absolute.vlc", "loop-a.vlc", "loop-b.vlc", "new.vlc",
                                        "relative.vlc", "second.vlc"}));
}

// Replacing a file by rename needs write access to the folder, not to the file, so the read-only
// mode has to be checked explicitly for the save to be refused.
TEST_F(CAtomicWriteFixture, AReadOnlyFileIsNotReplaced)
{
    m_folder.Put("Projects/kitchen.vlc", "old");
    const std::string path = m_folder / "Projects/kitchen.vlc";
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_TRUE(IsReadOnlyFile(CString(path)));
    EXPECT_FALSE(WriteFileAtomically(CString(path), "new"));
    // Checked directly after the failed save, since a later call may overwrite errno. The caller
    // can tell a read-only file from other failures by it.
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(CFileTestFolder::Read(path), "old");
    EXPECT_EQ(m_folder.Names("Projects"), std::vector<std::string>{"kitchen.vlc"});

    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    EXPECT_FALSE(IsReadOnlyFile(CString(path)));
    // A missing file is not read-only, so a first save under a new name is not held up.
    EXPECT_FALSE(IsReadOnlyFile(CString(m_folder / "Projects/missing.vlc")));
    EXPECT_TRUE(WriteFileAtomically(CString(path), "new"));
    EXPECT_EQ(CFileTestFolder::Read(path), "new");
}

// A save killed half-way (no destructor runs) leaves its temporary file beside the target,
// named so that the next save of the same target recognises and removes it.
TEST_F(CAtomicWriteFixture, TheNextSaveRemovesWhatAKilledSaveLeft)
{
    m_folder.Put("Projects/kitchen.vlc", "old");
    const std::string target = m_folder / "Projects/kitchen.vlc";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The braces matter: with parentheses this line would declare a function named writer and
        // open no file.
        CAtomicFileWriter writer{CString(target)};
        writer.Write("half of the n");
        // SIGKILL cannot be caught, so the child ends here without destructors and never goes on
        // into the parent's part of the test.
        std::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child was killed and did not exit by itself, in which case a destructor
    // might have cleaned up.
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> names = m_folder.Names("Projects");
    ASSERT_EQ(names.size(), 2u);
    // In the sorted list kitchen.vlc comes first, as it is the start of the longer name, so
    // names[1] is the temporary. Its ending varies, so only the beginning is compared.
    EXPECT_EQ(names[1].rfind("kitchen.vlc.vlcr-save-", 0), 0u) << names[1];
    EXPECT_EQ(CFileTestFolder::Read(target), "old");

    // Left by an earlier version, and files that only look alike, which are kept.
    m_folder.Put("Projects/kitchen.vlc.tmpAb12Cd", "older half");
    // Each name misses the pattern in one way: an ending longer than six characters, no ending,
    // another target's name, and an ending of only five.
    const std::vector<std::string> kept = {"kitchen.vlc.vlcr-save-notes.txt",
                                           "kitchen.vlc.tmp", "other.vlc.vlcr-save-Ab12Cd",
                                           "kitchen.vlc.vlcr-save-Ab12C"};
    for (const std::string& name : kept)
        m_folder.Put("Projects/" + name, "user's");
    // Its ending has the right length, but it is a folder, and folders are kept.
    m_folder.MakeFolder("Projects/kitchen.vlc.vlcr-save-Folder");

    EXPECT_TRUE(WriteFileAtomically(CString(target), "new"));
    // Leaves out the killed save's file and kitchen.vlc.tmpAb12Cd, so both must be gone after the
    // save.
    std::vector<std::string> expected = kept;
    expected.push_back("kitchen.vlc");
    expected.push_back("kitchen.vlc.vlcr-save-Folder");
    // Names returns a sorted list, so the expected one is sorted the same way before they are
    // compared.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(m_folder.Names("Projects"), expected);
    EXPECT_EQ(CFileTestFolder::Read(target), "new");
}
