// CFile: a file on disk with the class library's interface. Paths are CString, UTF-8 on disk;
// "\" and "/" both separate folders, and a path not found as written is looked up without
// regard to case (Paths.h). Every operation is virtual so that memory files (CMemFile.h) serve
// wherever a CFile is expected, CArchive included.
//
// Failures: Open reports them by its result; Read, Write, Seek, SetLength, Flush and Close
// throw CFileException, as does any operation on a file that is not open.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "Exceptions.h"
#include "PlatformApi.h"

class VLCR_PLATFORM_API CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)

public:
    enum OpenFlags : unsigned
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        // Sharing is accepted and not enforced: other readers and writers are never locked out.
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,  // files are never inherited by child processes anyway
        modeCreate = 0x1000,     // creates the file, truncating an existing one...
        modeNoTruncate = 0x2000, // ...unless this is given too
        // Files are always binary: no line-end translation in either mode.
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : unsigned
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    CFile();
    // Opens the file; throws CFileException when it cannot be opened.
    CFile(const CString& path, unsigned openFlags);
    // Closes the file; errors at this point are not reported.
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // False when the file cannot be opened (missing without modeCreate, a folder, no
    // permission, the folder missing). A file already open is closed first.
    virtual bool Open(const CString& path, unsigned openFlags);
    // The number of bytes read: less than count only at the end of the file.
    virtual unsigned Read(void* buffer, unsigned count);
    // Writes all count bytes or throws.
    virtual void Write(const void* buffer, unsigned count);
    // Returns the new position. A position before the start throws; past the end is allowed
    // (a later write fills the gap with zero bytes).
    virtual unsigned long long Seek(long long offset, unsigned from);
    void SeekToBegin() { Seek(0, begin); }
    unsigned long long SeekToEnd() { return Seek(0, end); }
    virtual unsigned long long GetLength() const;
    virtual void SetLength(unsigned long long length);
    virtual unsigned long long GetPosition() const;
    // Writes what the system still holds for the file to the disk.
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors; nothing when not open.
    virtual void Abort();

    virtual bool IsOpen() const { return m_fd >= 0; }
    // The path as given to Open; the name is its last part, the title the name without its
    // extension.
    CString GetFilePath() const { return m_strFilePath; }
    CString GetFileName() const;
    CString GetFileTitle() const;
    void SetFilePath(const CString& path) { m_strFilePath = path; }

    // Both throw CFileException on failure. Paths are looked up as Open does; the new name of
    // Rename goes into the existing folder of that name, and Rename never replaces another
    // file (a change of case only is allowed).
    static void Remove(const CString& path);
    static void Rename(const CString& oldPath, const CString& newPath);

protected:
    [[noreturn]] void ThrowError(const char* operation) const;

    CString m_strFilePath;

private:
    void CheckOpen() const;

    int m_fd = -1;
};
