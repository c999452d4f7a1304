// The one rule for where a catalog lives: the data folder, "Catalog", the catalog's folder, the
// file. The cache key of an opened catalog, its photo folders and its molding profiles are all
// made by these functions, so the same catalog is never opened twice under two names.
//
// - A file name without "." gets ".xml"; names compare without regard to case, so "Kitchen",
//   "kitchen.xml" and "KITCHEN.XML" are the same catalog.
// - "\" and "/" both separate folders; repeated separators count as one.
// - Folder and file names come from data files (the catalogs index, cabinet tables) and stay
//   inside the data folder: absolute names, drive letters and ".." that climb out are refused
//   (an empty result).
#pragma once

#include "CString.h"

// The file name as stored: ".xml" appended when the name holds no ".".
CString GetCatalogFileName(const CString& file);
// base/Catalog/folder: the folder of a catalog (base is the data folder, or an override).
// An empty folder name gives base/Catalog. Empty when refused.
CString GetCatalogFolderPath(const CString& base, const CString& folder);
// A file inside a catalog folder path (as GetCatalogFolderPath gives it), as the cache keys it.
// Empty for an empty file name or one that leaves the folder.
CString GetCatalogFilePath(const CString& folderPath, const CString& file);
// The name inside the data archives of something kept beside a catalog: "Catalog/<folder>/"
// followed by the relative name ("blocks/molding/", "photos/x.jpg"). Empty when refused.
CString GetCatalogDataName(const CString& folder, const CString& relative);
