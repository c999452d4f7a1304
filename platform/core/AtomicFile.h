// Writing a file so that a failure never destroys the previous one: the bytes go to a temporary
// file in the same folder, which is flushed and renamed over the target.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

#include <string>
#include <string_view>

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

    // False when the temporary file could not be made (a missing folder, a folder as target).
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
