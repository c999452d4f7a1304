// The program's start-up steps that need no window, in the order the application runs them:
// settings and the two libraries, the 3D driver choice, the data folder, the archives, the
// data files; then the display check that comes before the first window.
#pragma once

#include "CString.h"
#include "archive/EngineHeaders.h"

class CProgramState;

inline constexpr const wchar_t* kProductName = L"Vellicor";
inline constexpr const wchar_t* kProductVersion = L"D2.0";

// Fills the program's settings (data folder, units, language, ...) from the registry, then
// sets up Orvex and then Pathlume with the same product and version, before anything else
// calls into either library.
void ReadSettingsAndSetUpLibraries();
// The toolkit's message-catalogue name of a language code of the settings' "Country" ("ESP"
// gives "es"); English for a code it does not know.
const char* ToolkitLanguageOf(const CString& code);
// Reads the language from the settings and has the toolkit show its own texts (file and print
// dialogs) in it. Before the toolkit starts: it sets the environment.
void UseProgramLanguageInToolkit();
// The 3D driver chosen with VlcrSetup for this program (settings/DriverChoice.h): OpenGL when
// "Flags" is 2, else the Direct3D 9 choice (a missing key or value counts as 0).
irr::video::E_DRIVER_TYPE ReadDriverChoice();
// Makes the data folder the current directory when it is not (compared without regard to
// case); false when it cannot be entered.
bool EnterDataFolder();
// The settings file: the machine-wide settings stand-in that names the data folder.
CString GetSettingsFilePath();
// Why the data folder cannot be used, as one message that names the settings file or the
// folder and what to do (choose the data folder with VlcrSetup, restore the settings file or
// the data folder); empty when the folder holds the program's archives. In English: the UI
// text table is in the archives, so it cannot be read when this message is needed.
CString DescribeDataFolderProblem();
// Opens the data archives and mounts the program's four. When the data folder cannot be used,
// one message from DescribeDataFolderProblem and nothing mounted. Otherwise "ERROR: File
// System 0001." once for each archive that is missing, then one message naming those archives,
// the data folder and what to do, and one message naming those that are there but damaged or
// cut short (mounted as far as they go). Returns how many are missing or damaged.
int MountProgramArchives();
// The UI texts, preferences, default lights, saved views, report options and 2D colours. A
// file that is missing leaves its list or document empty. A file that a mounted archive lists
// but that cannot be read gives one message naming the archive, the data folder and what to
// do; so do texts missing from a data.dll that is there whole (the windows would show without
// them). What the mount or the data folder's check already said is not said again.
void LoadProgramData(CProgramState& state);
// The display must keep 32 bits per pixel; below that the message and false (the program ends
// before any window is shown).
bool CheckColorDepth(int bitsPerPixel);
