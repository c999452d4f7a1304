// The doors and windows library of an archive being built: each type the door and window
// dialogs offer ("I" of the categories "ArchDoors" and "ArchWindows") must find, in the same
// archive, its dialog photo (as the dialogs look for it) and the face picture an opening of it
// shows in 3D. A type without either would be offered and then shown blank.
#pragma once

#include <filesystem>
#include <string>

// Where an archive holds the library.
inline constexpr const char* kDoorLibraryFile = "lib/arch/doors/doors.xml";

// libraryText: the library's plain UTF-8 source. content: the archive's files as they will be
// packed (pictures already wrapped and renamed). False with one line per missing file in
// error, each naming the type and the file.
bool CheckDoorLibrary(const std::string& libraryText, const std::filesystem::path& content,
                      std::string& error);
