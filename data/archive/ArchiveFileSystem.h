// The data archives: a hidden engine device with the null driver, made only for its file
// system, in which the deliverable mounts its zip archives. Data files are found by their names
// inside the archives ("data/XLabels.xml", "font/verdana_8.bmp"), searched in the order mounted
// and compared without regard to case, then on disk inside the data folder (g_strDataFolder).
//
// Process-wide state of each deliverable: closed at start, opened once at start-up, closed at
// exit. Every operation does nothing and fails while it is closed.
#pragma once

#include "CString.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace irr
{
class IrrlichtDevice;
namespace io
{
class IFileArchive;
class IFileSystem;
} // namespace io
namespace video
{
class ITexture;
class IVideoDriver;
} // namespace video
} // namespace irr
class CTextureRecipes;
struct SZipLayout;

// Creates the hidden device; false when it cannot be made. Opening again closes the old one
// first, dropping its archives.
bool OpenArchiveFileSystem();
// Closes the device and releases the file system; nothing when already closed.
void CloseArchiveFileSystem();
bool IsArchiveFileSystemReady();
// The hidden device and its file system, null while closed. The pointers stay ours.
irr::IrrlichtDevice* GetArchiveDevice();
irr::io::IFileSystem* GetArchiveFileSystem();

// Mounts the zip archive at path in an engine file system (its folder parts found without
// regard to case; names compared without regard to case, folder paths kept) once CheckZipLayout
// (archive/ZipLayout.h) passed it: the engine's own zip reader trusts the headers it walks, so
// every mount of a data archive goes through here. False when the layout is refused (the
// archive is not mounted at all) or the engine refuses the file. checked (may be null) receives
// the layout, mounted (may be null) the engine's archive.
bool MountCheckedArchive(irr::io::IFileSystem& files, const CString& path,
                         SZipLayout* checked = nullptr, irr::io::IFileArchive** mounted = nullptr);

// Mounts the zip archive at path in the hidden device's file system, as MountCheckedArchive.
// False when closed, the path is empty, or the file is missing, not a zip archive or laid out
// so that it is refused.
bool AddDataArchive(const CString& path);

// The archives of each deliverable in mount order, as names inside the data folder.
inline constexpr const wchar_t* kVellicorArchives[] = {L"/data.dll", L"/Vlcr.dll", L"/common.dll",
                                                       L"/lib.dll"};
inline constexpr const wchar_t* kOrvexArchives[] = {L"/data.dll", L"/common.dll", L"/Vlcr.dll",
                                                    L"/lib.dll"};
inline constexpr const wchar_t* kPathlumeArchives[] = {L"/data.dll", L"/Vlcr.dll"};

// True when the file at path is a whole zip archive that mounts: its end record is there, its
// central directory lies inside the file where the end record says, and its layout passes the
// check. A file cut short (a copy that stopped half-way) is not, though the entries at its start
// may still mount.
bool IsWholeZipFile(const CString& path);

// Mounts the named archives of dataFolder in the order given; returns the full paths of
// those that failed.
std::vector<CString> MountDataArchives(const CString& dataFolder,
                                       std::span<const wchar_t* const> archives);

// True when the name can be opened through the archives or inside the data folder.
bool ArchiveFileExists(const CString& name);
// The path of the mounted archive that holds the name (the first, as ReadArchiveFile reads
// it); empty when no archive lists it (on disk, missing, or the file system closed). A file an
// archive lists but ReadArchiveFile cannot read whole tells that the archive is damaged.
CString GetArchiveHolding(const CString& name);
// A data file's whole content, from the first archive that holds the name, else from disk
// inside the data folder. Names use "\" or "/"; absolute names and ".." parts that leave
// the data folder are refused. False when closed or not found, and false when an archive
// lists the name but its entry cannot be read whole and sound (cut short, compressed data that
// does not unpack, content of another size than the entry declares or that does not match the
// checksum the archive's directory gives):
// such an entry is noted as damaged (below).
bool ReadArchiveFile(const CString& name, std::string& bytes);

// An entry that a mounted archive lists but that cannot be read: the archive's path and the
// entry's name inside it.
struct SDamagedArchiveEntry
{
    CString archive;
    CString entry;
};
// Called once for each damaged entry, the first time a read meets it after the file system was
// opened; empty for none. Set by the deliverable, which tells the user.
using ArchiveDamageHandler = std::function<void(const SDamagedArchiveEntry&)>;
void SetArchiveDamageHandler(ArchiveDamageHandler handler);
// The damaged entries met since the file system was opened, in the order met.
std::vector<SDamagedArchiveEntry> GetDamagedArchiveEntries();

// A picture through the archives, stored as a ".pgj" container: one byte N, N bytes that are
// not part of the picture, then the picture (JPEG, BMP, ...). The container is the name with
// its extension replaced by ".pgj" ("textures/wpine1.jpg" is read from "textures/wpine1.pgj").
// driver: null for the hidden device's own. recipes (may be null): the book of a stand-in
// driver, which notes how the texture is made (engine/TextureRecipes.h). skipCount: -1 to take
// N from the container.
// The driver keeps the texture under the container name, so each picture is unpacked once per
// driver; the texture belongs to the driver. Null when closed, missing, cut short or not a
// picture the engine knows.
irr::video::ITexture* LoadArchiveTexture(const CString& name, irr::video::IVideoDriver* driver,
                                         CTextureRecipes* recipes, int skipCount = -1);
// The container name LoadArchiveTexture reads for a picture name.
CString GetPictureContainerName(const CString& name);
// The picture bytes inside a container; false when the container is shorter than its count
// byte says.
bool GetContainedPicture(const std::string& container, int skipCount, std::string& picture);
