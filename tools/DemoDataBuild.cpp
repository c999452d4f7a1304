/*
 * Builds the demo data folder from a tree of plain sources. BuildDemoData first clears and marks
 * the target, then transforms each archive's sources into a staging folder, checks the result and
 * packs it, and last transforms the loose files straight into the target. The first failure stops
 * the work, and its message reaches the caller through one shared error string. The encoding step
 * changes the global g_nSubProduct, which BuildDemoData saves and restores around the work.
 */
#include "DemoDataBuild.h"

#include "DataTool.h"
#include "DoorLibraryCheck.h"

#include "AtomicFile.h"
#include "codec/EncodedFile.h"
#include "settings/Settings.h"
#include "xml/XMLFile.h"

#include <fnmatch.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// What the container holds before the picture; readers skip it by its count byte.
constexpr std::string_view kContainerPrefix = "Vlcr";

std::string Lower(std::string_view text)
{
    // The conversion goes through unsigned char because tolower is undefined for negative values,
    // which bytes above 127 can be as plain char.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool ReadWhole(const fs::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteWhole(const fs::path& path, const std::string& bytes)
{
    std::error_code ec;
    // Names may contain subfolders, so the parents are made before the file is written.
    fs::create_directories(path.parent_path(), ec);
    return !ec && WriteFileAtomically(CString(path.string()), bytes);
}

// The patterns of a list file: one a line; blank lines and lines starting with "#" are left out.
std::vector<std::string> ReadPatterns(const fs::path& path)
{
    std::vector<std::string> patterns;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
    {
        // On a blank line the search returns npos, and npos + 1 wraps to 0, so the whole line is
        // erased. The trim also takes the "\r" of a list saved with Windows line ends.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        line.erase(0, line.find_first_not_of(" \t"));
        if (!line.empty() && line[0] != '#')
            patterns.push_back(line);
    }
    return patterns;
}

bool MatchesAny(const std::vector<std::string>& patterns, const std::string& path)
{
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& pattern)
                       { return MatchesDataPattern(pattern, path); });
}

// Holds the two pattern lists for a whole build, so they are read once and serve each archive and
// the loose folder. It keeps a reference to the caller's error string, which must outlive it.
class CDemoDataBuild
{
public:
    CDemoDataBuild(const fs::path& sources, std::string& error)
        : m_encoded(ReadPatterns(sources / "encoded.txt")),
          m_pictures(ReadPatterns(sources / "pgj.txt")), m_error(error)
    {
    }

    // Every file under from, transformed, into the same relative place under to.
    bool Transform(const fs::path& from, const fs::path& to)
    {
        std::vector<fs::path> files;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(from, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        {
            if (it->is_regular_file())
                files.push_back(it->path());
        }
        if (ec)
            return Fail("cannot list " + from.string() + ": " + ec.message());
        for (const fs::path& file : files)
        {
            // The relative name serves both as the text the patterns are matched against and as
            // the place under to. A file data/XLabels.xml below from is matched as
            // "data/XLabels.xml", without the archive's name.
            if (!TransformFile(file, fs::relative(file, from).generic_string(), to))
                return false;
        }
        return true;
    }

private:
    bool TransformFile(const fs::path& file, const std::string& name, const fs::path& to)
    {
        std::string bytes;
        if (!ReadWhole(file, bytes))
            return Fail("cannot read " + file.string());
        fs::path target = to / name;
        // The check comes before the transform because it needs the plain text, and it covers XML
        // files that no list names.
        if (Lower(file.extension().string()) == ".xml" && !CheckXml(file, bytes))
            return false;
        // The picture list is asked first, so a file matching both lists is wrapped and not
        // encoded. The new extension replaces the old one: a/b.png becomes a/b.pgj.
        if (MatchesAny(m_pictures, name))
        {
            bytes = WrapPictureContainer(bytes);
            target.replace_extension(".pgj");
        }
        else if (MatchesAny(m_encoded, name))
        {
            std::string text = bytes;
            // Only encoded files lose their byte order mark; a file that matches no list is
            // written byte for byte.
            if (text.starts_with(kUtf8ByteOrderMark))
                text.erase(0, kUtf8ByteOrderMark.size());
            g_nSubProduct = 0;
            bytes = EncodeXmlFile(text);
        }
        if (!WriteWhole(target, bytes))
            return Fail("cannot write " + target.string());
        return true;
    }

    bool CheckXml(const fs::path& file, const std::string& bytes)
    {
        CXMLFileGenericNew document;
        std::string text = bytes;
        if (text.starts_with(kUtf8ByteOrderMark))
            text.erase(0, kUtf8ByteOrderMark.size());
        if (!LooksLikeXmlText(text) || !document.LoadFromUTF8(text.c_str()))
            return Fail(file.string() + " is not well-formed XML");
        return true;
    }

    // Returns false so that a caller can record the message and leave in one statement.
    bool Fail(const std::string& message)
    {
        m_error = message;
        return false;
    }

    std::vector<std::string> m_encoded;
    std::vector<std::string> m_pictures;
    std::string& m_error;
};

// An archive holding the doors library must hold every picture the library names. (A library
// that cannot be read has stopped the build already, in the transform.)
bool CheckArchiveContent(const fs::path& source, const fs::path& content, std::string& error)
{
    std::string library;
    // The library is read from the sources, since its copy in content may be encoded by now. The
    // pictures are looked for in content, as they will be packed.
    if (!fs::exists(source / kDoorLibraryFile) || !ReadWhole(source / kDoorLibraryFile, library))
        return true;
    if (CheckDoorLibrary(library, content, error))
        return true;
    // CheckDoorLibrary has filled error with the details; the archive's name is put before them.
    error = source.filename().string() + " lacks pictures its doors library names:\n" + error;
    return false;
}

// Empties folder when it is ours to rebuild; refuses any other folder that holds files.
bool PrepareFolder(const fs::path& folder, std::string& error)
{
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_empty(folder, ec))
    {
        if (!fs::exists(folder / kDemoDataMarker))
        {
            error = folder.string() + " holds files that the demo data build did not make";
            return false;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
            fs::remove_all(entry.path(), ec);
    }
    fs::create_directories(folder, ec);
    // The marker is written before any data, so a build that stops halfway leaves a folder that
    // the next run accepts and clears.
    if (ec || !WriteWhole(folder / kDemoDataMarker, "made by vlcr-data build-data\n"))
    {
        error = "cannot prepare " + folder.string();
        return false;
    }
    return true;
}
} // namespace

bool MatchesDataPattern(std::string_view pattern, std::string_view path)
{
    // Both sides are lowered, so "*.PNG" matches "images/door.png"; fnmatch returns 0 for a match.
    return fnmatch(Lower(pattern).c_str(), Lower(path).c_str(), 0) == 0;
}

std::string WrapPictureContainer(std::string_view picture)
{
    // With the prefix "Vlcr" the container starts with a byte of value 4, then those four
    // characters, then the picture. The prefix length must fit in that one byte.
    std::string container(1, static_cast<char>(kContainerPrefix.size()));
    container += kContainerPrefix;
    container += picture;
    return container;
}

bool BuildDemoData(const fs::path& sources, const fs::path& folder, std::string& error)
{
    std::error_code ec;
    if (!fs::is_directory(sources, ec))
    {
        error = "no folder " + sources.string();
        return false;
    }
    if (!PrepareFolder(folder, error))
        return false;
    const std::int32_t savedSubProduct = g_nSubProduct;
    CDemoDataBuild build(sources, error);
    // Staging lies in its own subfolder, so the content folder data.dll does not collide with the
    // archive file data.dll.
    const fs::path staging = folder / ".staging";
    bool ok = true;
    for (const char* archive : kDemoDataArchives)
    {
        // An archive without a source folder is skipped and is no error.
        if (!fs::is_directory(sources / archive, ec))
            continue;
        const fs::path content = staging / archive;
        // The order matters: the check reads what the transform wrote, and packing comes last, so
        // no archive is written when pictures are missing.
        ok = build.Transform(sources / archive, content) &&
             CheckArchiveContent(sources / archive, content, error) &&
             PackFolder(folder / archive, content, error);
        if (!ok)
            break;
    }
    if (ok && fs::is_directory(sources / "folder", ec))
        ok = build.Transform(sources / "folder", folder);
    // Runs after success and failure alike, so the intermediate files do not stay in the data
    // folder.
    fs::remove_all(staging, ec);
    g_nSubProduct = savedSubProduct;
    return ok;
}
