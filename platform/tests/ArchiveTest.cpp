/*
 * Checks memory files and archives by the bytes they leave behind. The first tests cover growth,
 * caller-owned buffers and detaching; the later ones store typed values, load them back, pin the
 * stored layout and provoke errors. An archive buffers its output, so a test flushes, closes or
 * destroys it before looking at the file's contents or length.
 */
#include "CArchive.h"
#include "CMemFile.h"
#include "FileTestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{

// Leaves the position at the end of what was read, so a write that follows appends. Resizing to
// Read's result turns a short read into a shorter string instead of one padded with zeros.
std::string Contents(CFile& file)
{
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    bytes.resize(file.Read(bytes.data(), static_cast<unsigned>(bytes.size())));
    return bytes;
}

void WriteText(CFile& file, const std::string& text)
{
    file.Write(text.data(), static_cast<unsigned>(text.size()));
}

// U+1F600 needs a surrogate pair in UTF-16 while U+00E9 fits one unit, so the round trip covers
// both widths.
const CString kOutsideBasicPlane(L"Kitchen \U0001F600 \u00E9");

} // namespace

TEST(CMemFileGrowth, KeepsEveryByteAcrossGrowthSeeksAndLength)
{
    // The pieces add up to 1090 bytes (10 of 2, 90 of 3 and 200 of 4), far more than the growth
    // size of 16.
    CMemFile file(16);
    std::string expected;
    for (int i = 0; i < 300; ++i)
    {
        const std::string piece = std::to_string(i) + ",";
        WriteText(file, piece);
        expected += piece;
    }
    EXPECT_EQ(file.GetLength(), expected.size());
    EXPECT_EQ(Contents(file), expected);

    // Seeking past the end leaves a gap of zero bytes once something is written after it.
    file.SetLength(2);
    file.Seek(3, CFile::end);
    WriteText(file, "Z");
    // Length 2 plus 3 puts the Z at index 5, with zeros at 2 to 4. The explicit size of 6 keeps
    // the string from ending at the first zero.
    EXPECT_EQ(Contents(file), std::string("0,\0\0\0Z", 6));
    // From length 6, an offset of -7 would land at -1, before the start.
    EXPECT_THROW(file.Seek(-7, CFile::end), CFileException);
    EXPECT_FALSE(file.Open(L"anything", CFile::modeRead));
}

TEST(CMemFileAttach, FixedAndGrowingCallerBuffers)
{
    unsigned char fixed[4] = {'a', 'b', 'c', 'd'};
    CMemFile fixedFile(fixed, sizeof(fixed));
    EXPECT_EQ(Contents(fixedFile), "abcd");
    fixedFile.Seek(2, CFile::begin);
    WriteText(fixedFile, "XY");
    EXPECT_EQ(std::string(fixed, fixed + 4), "abXY");
    // A fixed buffer cannot grow: the write is refused rather than running past its end.
    EXPECT_THROW(WriteText(fixedFile, "!"), CFileException);
    EXPECT_EQ(fixedFile.GetLength(), 4u);
    EXPECT_EQ(fixedFile.Detach(), fixed);

    unsigned char small[4] = {};
    // With a growth size the attached block counts as empty space, so the length starts at 0;
    // without one, as above, its four bytes are already content.
    CMemFile growing(small, sizeof(small), 8);
    EXPECT_EQ(growing.GetLength(), 0u);
    WriteText(growing, "1234");
    // The first write filled the four bytes exactly, so this one forces the move to a new block.
    WriteText(growing, "5678");
    EXPECT_EQ(Contents(growing), "12345678");
    unsigned char* block = growing.Detach();
    ASSERT_NE(block, small); // moved to memory of the file's own, which the caller now owns
    EXPECT_EQ(std::string(block, block + 8), "12345678");
    // The detached block is released with free, so it has to come from malloc's family, not from
    // new[].
    std::free(block);
    EXPECT_EQ(growing.GetLength(), 0u);
}

TEST(CSharedFileBlock, DetachGivesExactlyTheBytesWrittenAndSetHandleReadsThemBack)
{
    CSharedFile shared(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, 4096);
    WriteText(shared, "abc");
    const std::vector<unsigned char> block = shared.Detach();
    EXPECT_EQ(block, (std::vector<unsigned char>{'a', 'b', 'c'}));
    EXPECT_EQ(shared.GetLength(), 0u);

    CSharedFile reader;
    reader.SetHandle(block);
    EXPECT_EQ(reader.GetPosition(), 0u);
    EXPECT_EQ(Contents(reader), "abc");
}

TEST(CArchiveRoundTrip, EveryValueKindComesBackOverMemoryAndDisk)
{
    CFileTestFolder folder;
    const CString diskPath(folder / "values.bin");
    struct Case
    {
        const char* name;
        bool onDisk;
    } cases[] = {{"memory file", false}, {"file on disk", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemFile memory;
        CFile disk;
        if (c.onDisk)
        {
            ASSERT_TRUE(disk.Open(diskPath, CFile::modeCreate | CFile::modeReadWrite));
        }
        CFile& file = c.onDisk ? static_cast<CFile&>(disk) : memory;
        const std::string bulk(10000, 'q'); // larger than the archive's buffer
        {
            CArchive ar(&file, CArchive::store);
            EXPECT_TRUE(ar.IsStoring());
            ar << true << static_cast<unsigned char>(0xFE) << static_cast<short>(-2)
               << std::numeric_limits<int>::min() << 0xFFFFFFFFu << -1234567890123LL << 3.5f << -0.0
               << std::numeric_limits<double>::infinity() << kOutsideBasicPlane << CString();
            ar.Write(bulk.data(), static_cast<unsigned>(bulk.size()));
            ar << 42;
            // Close writes out what is still buffered, which must happen before the file is
            // rewound and read.
            ar.Close();
            EXPECT_EQ(ar.GetFile(), nullptr);
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(ar.IsLoading());
        bool flag = false;
        unsigned char byte = 0;
        short shortValue = 0;
        int intValue = 0;
        unsigned int unsignedValue = 0;
        long long longValue = 0;
        float floatValue = 0;
        // The start values differ from the expected ones (1 for negative zero, a filled text for
        // the empty one), so a read that leaves its target untouched is caught.
        double negativeZero = 1, infinite = 0;
        CString text, empty(L"not yet read");
        ar >> flag >> byte >> shortValue >> intValue >> unsignedValue >> longValue >> floatValue >>
            negativeZero >> infinite >> text >> empty;
        std::string bulkBack(bulk.size(), '\0');
        EXPECT_EQ(ar.Read(bulkBack.data(), static_cast<unsigned>(bulkBack.size())), bulk.size());
        int last = 0;
        // Reading 42 correctly shows that the bulk block consumed exactly its 10000 bytes.
        ar >> last;

        EXPECT_TRUE(flag);
        EXPECT_EQ(byte, 0xFE);
        EXPECT_EQ(shortValue, -2);
        EXPECT_EQ(intValue, std::numeric_limits<int>::min());
        EXPECT_EQ(unsignedValue, 0xFFFFFFFFu);
        EXPECT_EQ(longValue, -1234567890123LL);
        EXPECT_EQ(floatValue, 3.5f);
        // -0.0 == 0.0 holds, so only the sign bit shows that the sign survived.
        EXPECT_TRUE(negativeZero == 0.0 && std::signbit(negativeZero));
        EXPECT_EQ(infinite, std::numeric_limits<double>::infinity());
        EXPECT_EQ(text, kOutsideBasicPlane);
        EXPECT_TRUE(empty.IsEmpty());
        EXPECT_EQ(bulkBack, bulk);
        EXPECT_EQ(last, 42);
        char extra;
        // Nothing may be left over; at the end of the data a raw Read returns 0, whereas >> on
        // missing data throws.
        EXPECT_EQ(ar.Read(&extra, 1), 0u);
    }
}

TEST(CArchiveBytes, StoredFormIsLittleEndianUtf16)
{
    // Worked values: -2 is 0xFFFFFFFE, lowest byte first; 1.0 is 0x3FF0000000000000. The text's
    // length counts UTF-16 units, not characters: A plus the pair D83D DE00 gives 3, so 4 + 6 = 10
    // bytes.
    struct Case
    {
        const char* name;
        void (*store)(CArchive&);
        std::string bytes;
    } cases[] = {
        {"int", [](CArchive& ar) { ar << -2; }, std::string("\xFE\xFF\xFF\xFF", 4)},
        {"double", [](CArchive& ar) { ar << 1.0; }, std::string("\0\0\0\0\0\0\xF0\x3F", 8)},
        {"text with a length and a surrogate pair",
         [](CArchive& ar) { ar << CString(L"A\U0001F600"); },
         std::string("\x03\0\0\0"
                     "A\0"
                     "\x3D\xD8"
                     "\x00\xDE",
                     10)},
        {"WriteString has no length and no terminator",
         [](CArchive& ar) { ar.WriteString(L"<a\u00E9"); }, std::string("<\0a\0\xE9\0", 6)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        c.store(ar);
        // The archive is still open, so without the flush these few bytes could still sit in its
        // buffer.
        ar.Flush();
        EXPECT_EQ(Contents(file), c.bytes);
    }
}

TEST(CArchiveErrors, DamagedDataAndWrongDirectionThrow)
{
    // The first two cases hold 2 of the 4 bytes of an int, and 2 of the 10 bytes that a length of
    // 5 promises. The huge length must also end in CFileException, not in a failed allocation.
    struct Case
    {
        const char* name;
        std::string stored;
        void (*load)(CArchive&);
    } cases[] = {
        {"integer cut short", std::string("\x01\x02", 2),
         [](CArchive& ar)
         {
             int value;
             ar >> value;
         }},
        {"text shorter than its length", std::string("\x05\0\0\0A\0", 6),
         [](CArchive& ar)
         {
             CString text;
             ar >> text;
         }},
        {"a huge length with no data behind it", std::string("\xFF\xFF\xFF\xFF", 4),
         [](CArchive& ar)
         {
             CString text;
             ar >> text;
         }},
        {"storing into a loading archive", "", [](CArchive& ar) { ar << 1; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemFile file;
        WriteText(file, c.stored);
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(c.load(ar), CFileException);
    }

    // The opposite direction: a storing archive refuses Read, and once closed it refuses storing
    // too.
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    char byte;
    EXPECT_THROW(storing.Read(&byte, 1), CFileException);
    storing.Close();
    EXPECT_THROW(storing << 1, CFileException);
}

TEST(CArchiveLifetime, DestructorFlushesUnlessToldNotTo)
{
    CMemFile flushed;
    {
        CArchive ar(&flushed, CArchive::store);
        ar << 7;
    }
    EXPECT_EQ(flushed.GetLength(), 4u);

    // The same store with bNoFlushOnDelete: the four buffered bytes are discarded and the file
    // stays empty.
    CMemFile dropped;
    {
        CArchive ar(&dropped, CArchive::store | CArchive::bNoFlushOnDelete);
        ar << 7;
    }
    EXPECT_EQ(dropped.GetLength(), 0u);
}

TEST(CArchiveClipboardBlock, ItemTextThenOneZeroByte)
{
    // The clipboard copy of an item: its text as UTF-16LE through an archive on a shared file,
    // then one zero byte, the block shrunk to what was written.
    CSharedFile shared(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, 4096);
    {
        CArchive ar(&shared, CArchive::store, 4096);
        ar.WriteString(L"<W/>");
        // The text has to reach the shared file before the zero is written to it directly, or the
        // zero would come first.
        ar.Close();
    }
    const unsigned char zero = 0;
    shared.Write(&zero, 1);
    const std::vector<unsigned char> block = shared.Detach();
    // Four characters of two bytes plus the single zero make 9 bytes, despite the growth size of
    // 4096.
    EXPECT_EQ(block, (std::vector<unsigned char>{'<', 0, 'W', 0, '/', 0, '>', 0, 0}));
}
