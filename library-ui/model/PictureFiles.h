// Finding and reading the pictures of catalog items, doors, windows and materials. Pictures
// live in the data archives or the data folder as ".bmp", ".jpg", ".tga" or ".pgj" files; a
// ".pgj" is a container: one byte N, N bytes that are not part of the picture, then the picture.
// Names may start with the data folder's own text or with "\" (relative to the data folder);
// anything that would leave the data folder is never found.
#pragma once

#include "CString.h"

#include <string>

// The archive name of a path: the data folder's text and leading "\" cut, "/" for "\".
CString ToArchivePictureName(const CString& path);

// The archive name under which the picture exists: the first of PictureNameCandidates (the name
// itself, else its stem with ".bmp", ".jpg", ".tga", ".pgj") that exists. Not found: found is
// false and the path comes back unchanged.
CString ResolveArchivePicture(const CString& path, bool& found);
// The older lookup: the name itself, else the name with ".bmp", ".jpg", ".tga" appended
// (nothing cut first); the input when none exists.
CString ResolveArchivePicturePlain(const CString& path);
// The first of the two paths that resolves; empty with found false when neither does.
CString ResolveFirstPicture(bool& found, const CString& path1, const CString& path2);

// The bytes of the picture a path names, ready for a decoder: a ".pgj" name always has its
// header taken off; another name is read as it is when it exists, else its ".pgj" container
// is read. False (bytes empty) when nothing could be read.
bool ReadArchivePictureBytes(const CString& path, std::string& bytes);

// The folders a photo control looks in: the folder with a "\" at its end, and, for a folder
// under the data folder's "\catalog\" (any case), the alternative data folder + "\common\" +
// what follows the catalog's own name ("<data>\catalog\Oak\photos\" gives
// "<data>\common\photos\"); the alternative stays as it was otherwise. An empty folder empties
// the primary only.
void DerivePhotoFolders(const CString& folder, CString& primary, CString& alternative);
