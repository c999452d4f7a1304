// Writing a file so that a failure never destroys the previous one: the bytes go to a temporary
// file in the same folder, which is flushed and renamed over the target.
//
// The target is the path exactly as given ("\" or "/" separating folders): names are matched
// without regard to case only to find what is read from the data folder, never to choose what
// is written, so "Kitchen.vlp" beside "kitchen.vlp" is a file of its own. A symbolic link is
// kept: the file it points at is written. A read-only target is refused (errno EACCES). The
// temporary file is named "<target>.vlcr-save-" and six letters or digits; one that a killed
// save left behind is removed by the next save of the same target that succeeds.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

#include <string>
#include <string_view>

// True when path names an existing file that may not be written (no write permission).
VLCR_PLATFORM_API bool IsReadOnlyFile(const CString& path);

// True when the whole content reached the target. On failure the target is as it was before
// and no temporary file is left behind.
VLCR_PLATFORM_API bool WriteFileAtomically(const CString& path, std::string_view bytes);

// The same, piece by piece, for content too large to hold at once: the pieces go to the
// temporary file as they come, and Commit puts it in the target's place. A writer destroyed
// before a successful Commit (or after any failed Write) removes its temporary file and leaves
// the target as it was.
class VLCR_PLATFORM_API CAtomicFileWriter
{
public:
    explicit CAtomicFileWriter(const CString& path);
    ~CAtomicFileWriter();
    CAtomicFileWriter(const CAtomicFileWriter&) = delete;
    CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;

    // False when the temporary file could not be made (a missing folder, a folder as target,
    // a read-only target, a loop of links).
    bool IsOpen() const { return m_fd >= 0; }
    // False once anything failed; later writes do nothing.
    bool Write(std::string_view bytes);
    // Flushes the temporary file to disk, gives it the target's permissions and renames it over
    // the target. True when the target now holds everything written.
    bool Commit();

private:
    void Abandon();

    std::string m_target;
    std::string m_temp;
    int m_fd = -1;
    bool m_failed = false;
    unsigned long long m_unsynced = 0; // written since the disk was last asked to take them
};
