// The user's overlay of the data folder: files the user changes that belong to the data folder
// (which may be read-only) are written under $XDG_DATA_HOME/Tarnwick/Vellicor (default
// ~/.local/share/Tarnwick/Vellicor) with the same relative name, and read from there before
// the data archives. Here: the catalogs index, whose default models "Set default" changes.
#pragma once

#include "CString.h"

class CCatalogs;

// The overlay folder (no trailing separator).
CString GetUserOverlayFolder();
// Where the overlay keeps the catalogs index ("data/Catalogs.xml" under the folder).
CString GetCatalogsIndexOverlayPath();
// Saves the index encoded through a temporary file renamed over the overlay's copy, so a failed
// save leaves the previous one intact. False with a message for the user in failure.
bool SaveCatalogsIndexOverlay(CCatalogs& index, CString* failure);
// Loads the index from the overlay when it holds a readable copy, else from the data archives
// under name; the derived tree is rebuilt in any case. True when one of them was read.
bool LoadCatalogsIndexWithOverlay(CCatalogs& index, const CString& name);
