// The OpenGL driver's library loaded ahead of the first OpenGL device. Mesa's driver (on this
// kind of machine the software rasteriser with LLVM, tens of megabytes of code to map and
// relocate) is loaded when the first GL context is made, which at the program's start is the 3D
// device's: the toolkit loads it earlier only in the first program of an X server, and keeps
// its finding on the server for the programs after. Loaded on a thread of its own while the
// program builds its frame, the library is in place when the device asks for it; the device
// makes its context as before.
#pragma once

#include <string>
#include <thread>

// The driver library Mesa's loader will open, as that loader finds it: in the folders of
// driversPath (colon-separated, as in LIBGL_DRIVERS_PATH) when that is given, else in the
// system's driver folders. Every driver of one Mesa build is the same file under several names
// (the GPU drivers and the software one alike), so the software driver's name stands for all.
// Empty when no folder holds it (then nothing is loaded ahead, and a start on the engine's
// software renderer does not map the GL driver for nothing).
std::string FindOpenGLDriverLibrary(const char* driversPath);

// The user and group a process runs as: real and effective.
struct SProcessIds
{
    unsigned userId = 0;
    unsigned effectiveUserId = 0;
    unsigned groupId = 0;
    unsigned effectiveGroupId = 0;
};
// The folders list Mesa's loader searches for the driver, for FindOpenGLDriverLibrary: the value
// of LIBGL_DRIVERS_PATH (environmentValue, null when unset) only when the process runs as its
// own user and group; for a process whose effective user or group differs (set-id), Mesa reads
// no such variable and null stands for the system's folders.
const char* DriversPathFor(const SProcessIds& ids, const char* environmentValue);

// Loads one library on a thread of its own (with the flags Mesa's loader uses, so that its own
// load finds it done), and waits for that thread when asked or when it goes.
class CLibraryPreload
{
public:
    CLibraryPreload() = default;
    ~CLibraryPreload() { Finish(); }
    CLibraryPreload(const CLibraryPreload&) = delete;
    CLibraryPreload& operator=(const CLibraryPreload&) = delete;

    // Starts loading path (nothing for an empty path or while a load runs); false when nothing
    // was started.
    bool Start(const std::string& path);
    // Waits for the load started last; true when it loaded the library.
    bool Finish();

private:
    std::thread m_Thread;
    bool m_bLoaded = false;
};

// The program's own preload of the OpenGL driver: started once, after the toolkit has started
// (the driver's start-up may read the environment, which the toolkit's start changes), and
// finished by the first device the view makes.
void StartLoadingOpenGLDriver();
void FinishLoadingOpenGLDriver();
