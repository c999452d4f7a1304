/*
 * Turns one command line into a file conversion, an archive or a demo data folder. RunDataTool
 * parses the arguments into a command and two operands, then hands them to one function per
 * command, which maps the outcome to a message on err and an exit code. The SubProduct number
 * reaches the codec through the global g_nSubProduct, so it must be set before a conversion
 * starts. PackFolder stands apart from the parsing, because the demo data build calls it too.
 */
#include "DataTool.h"

#include "DemoDataBuild.h"

#include "codec/EncodedFile.h"
#include "settings/Settings.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <ostream>

namespace
{
constexpr const char* kUsage = "usage: vlcr-data encode [--subproduct N] <in.xml> <out>\n"
                               "       vlcr-data decode [--subproduct N] <in> <out.xml|->\n"
                               "       vlcr-data pack <archive.dll> <folder>\n"
                               "       vlcr-data build-data <sources> <data-folder>\n";

// A fixed date for every entry: 1 January 2000.
constexpr time_t kEntryTime = 946684800;

struct SCommandLine
{
    std::string command;
    std::int32_t subProduct = 0;
    std::vector<std::string> operands;
};

// The option may stand before, between or after the operands, and the last one given wins. For
// example, encode --subproduct 5 a.xml b gives subProduct 5 and the operands a.xml and b. False
// makes the caller print the usage text; only a bad number adds a message of its own.
bool ParseCommandLine(const std::vector<std::string>& args, SCommandLine& line, std::ostream& err)
{
    if (args.empty())
        return false;
    line.command = args[0];
    for (std::size_t i = 1; i < args.size(); ++i)
    {
        if (args[i] != "--subproduct")
        {
            line.operands.push_back(args[i]);
            continue;
        }
        // The ++i steps on to the option's value. When the option is the last argument this test
        // fails the parse, so args[i] below stays in range.
        if (line.command == "pack" || line.command == "build-data" || ++i == args.size())
            return false;
        const std::string& value = args[i];
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), line.subProduct);
        // from_chars stops at the first character that does not fit, so "5x" yields 5 with end at
        // the x. Comparing end with the end of the text rejects it; an empty or too large value
        // sets error instead.
        if (error != std::errc() || end != value.data() + value.size())
        {
            err << "vlcr-data: --subproduct needs a whole number, not \"" << value << "\"\n";
            return false;
        }
    }
    // The command name is not checked here; an unknown one with two operands falls through to the
    // end of RunDataTool.
    return line.operands.size() == 2;
}

// Files are converted piece by piece (EncodeXmlFileTo, DecodeXmlFileTo): memory stays small
// whatever their size, and a failure leaves the target as it was.
int Encode(const SCommandLine& line, std::ostream& err)
{
    // EncodeXmlFileTo has no parameter for the number and takes it from this global, which keeps
    // the value after the return.
    g_nSubProduct = line.subProduct;
    switch (EncodeXmlFileTo(CString(line.operands[0]), CString(line.operands[1])))
    {
    case EFileConversion::Done:
        return 0;
    case EFileConversion::CannotRead:
        err << "vlcr-data: cannot read " << line.operands[0] << "\n";
        return 1;
    case EFileConversion::WrongForm:
        err << "vlcr-data: " << line.operands[0] << " is not a plain XML file\n";
        return 1;
    case EFileConversion::CannotWrite:
        break;
    }
    err << "vlcr-data: cannot write " << line.operands[1] << "\n";
    return 1;
}

int Decode(const SCommandLine& line, std::ostream& out, std::ostream& err)
{
    g_nSubProduct = line.subProduct;
    EFileConversion result = EFileConversion::Done;
    if (line.operands[1] == "-")
    {
        // For "-" the whole text is decoded in memory first, so a file of the wrong form puts
        // nothing on out.
        std::string text;
        bool opened = false;
        if (LoadEncodedXmlFile(CString(line.operands[0]), text, opened))
        {
            out << text;
            // The stream's state after the write decides the exit code, so a failed output gives
            // 1.
            return out ? 0 : 1;
        }
        // The flag opened tells a file that could not be opened from one that was opened but did
        // not decode.
        result = opened ? EFileConversion::WrongForm : EFileConversion::CannotRead;
    }
    else
    {
        result = DecodeXmlFileTo(CString(line.operands[0]), CString(line.operands[1]));
    }
    switch (result)
    {
    case EFileConversion::Done:
        return 0;
    case EFileConversion::CannotRead:
        err << "vlcr-data: " << line.operands[0] << ": cannot read the file\n";
        return 1;
    case EFileConversion::WrongForm:
        err << "vlcr-data: " << line.operands[0]
            << " is not an encoded XML file (or another --subproduct wrote it)\n";
        return 1;
    case EFileConversion::CannotWrite:
        break;
    }
    err << "vlcr-data: cannot write " << line.operands[1] << "\n";
    return 1;
}

int Pack(const SCommandLine& line, std::ostream& err)
{
    std::string error;
    if (!PackFolder(line.operands[0], line.operands[1], error))
    {
        err << "vlcr-data: " << error << "\n";
        return 1;
    }
    return 0;
}
int BuildData(const SCommandLine& line, std::ostream& err)
{
    std::string error;
    if (!BuildDemoData(line.operands[0], line.operands[1], error))
    {
        err << "vlcr-data: " << error << "\n";
        return 1;
    }
    return 0;
}
} // namespace

int RunDataTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    SCommandLine line;
    if (!ParseCommandLine(args, line, err))
    {
        err << kUsage;
        return 2;
    }
    if (line.command == "encode")
        return Encode(line, err);
    if (line.command == "decode")
        return Decode(line, out, err);
    if (line.command == "pack")
        return Pack(line, err);
    if (line.command == "build-data")
        return BuildData(line, err);
    err << kUsage;
    return 2;
}

bool PackFolder(const std::filesystem::path& archive, const std::filesystem::path& folder,
                std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
    {
        error = "no folder " + folder.string();
        return false;
    }
    // weakly_canonical also works for a path that does not exist yet, so the comparison in the
    // loop holds for a first build and for paths spelled with ".." or links.
    const fs::path archiveFile = fs::weakly_canonical(archive, ec);
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    {
        // The archive may be written inside the folder it packs; it never packs itself.
        if (it->is_regular_file() && fs::weakly_canonical(it->path()) != archiveFile)
            files.push_back(it->path());
    }
    // An error ends the loop early with a partial list. Packing that would lose files unnoticed,
    // so the whole call fails.
    if (ec)
    {
        error = "cannot list " + folder.string() + ": " + ec.message();
        return false;
    }
    // The engine refuses an archive without entries, so an empty one is never written.
    if (files.empty())
    {
        error = "no files to pack in " + folder.string();
        return false;
    }
    // Directory iteration has no fixed order; sorting gives the entries the same order on each
    // run.
    std::sort(files.begin(), files.end());

    int zipError = 0;
    // ZIP_TRUNCATE ignores the entries of an existing archive, but the old file stays on disk
    // until zip_close succeeds.
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zipError);
    if (!zip)
    {
        // Without a zip handle there is no zip_strerror, so the bare code goes through a temporary
        // zip_error_t, which must be released after its text is copied.
        zip_error_t detail;
        zip_error_init_with_code(&detail, zipError);
        error = "cannot create " + archive.string() + ": " + zip_error_strerror(&detail);
        zip_error_fini(&detail);
        return false;
    }
    for (const fs::path& file : files)
    {
        const std::string name = fs::relative(file, folder).generic_string();
        // Offset 0 and length -1 take the whole file. libzip reads the data during zip_close, so
        // the files must stay in place until then.
        zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
        const zip_int64_t index =
            source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0)
        {
            // zip_file_add takes over the source only when it succeeds; after a failure it is
            // still ours to free.
            if (source)
                zip_source_free(source);
            // The message is copied before zip_discard, which frees the handle that owns the text.
            error = "cannot add " + file.string() + ": " + zip_strerror(zip);
            zip_discard(zip);
            return false;
        }
        zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), kEntryTime, 0);
    }
    // libzip writes a temporary file beside the archive and renames it over the old one.
    if (zip_close(zip) != 0)
    {
        error = "cannot write " + archive.string() + ": " + zip_strerror(zip);
        // A failed zip_close leaves the handle open, so it must still be discarded.
        zip_discard(zip);
        return false;
    }
    return true;
}
