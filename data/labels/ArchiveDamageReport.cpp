/*
 * Gathers damaged archive entries and words them as one line per archive. ReportDamagedEntry,
 * installed as the archives' handler, gives an entry to the innermost collector, or shows a box
 * when none is alive. g_reported holds the archives already told of and silences later boxes for
 * them, but not collected lines.
 */
#include "labels/ArchiveDamageReport.h"

#include "labels/XLabels.h"
#include "services/MessageService.h"

#include <algorithm>
#include <set>
#include <string>

namespace
{
// The innermost collector alive (ArchiveDamageReport.h says why it is a scoped global).
CArchiveDamageCollector* g_pCollector = nullptr;
// The archives the user was told of in this run.
std::set<std::wstring> g_reported;
} // namespace

void DescribeDamagedEntries(const std::vector<SDamagedArchiveEntry>& entries, CStringArray& lines)
{
    std::vector<CString> archives;
    for (const SDamagedArchiveEntry& entry : entries)
    {
        if (std::find(archives.begin(), archives.end(), entry.archive) == archives.end())
            archives.push_back(entry.archive);
    }
    for (const CString& archive : archives)
    {
        CString names;
        for (const SDamagedArchiveEntry& entry : entries)
        {
            if (entry.archive == archive)
                names += (names.IsEmpty() ? L"" : L", ") + entry.entry;
        }
        // Only the file name is shown: ReverseFind gives -1 for a missing slash, so a bare name
        // starts at 0 and stays whole.
        lines.Add(MessageLabel(L"MSG_ARCHIVE_ENTRY_DAMAGED",
                               L"The data file %1 is damaged: %2 cannot be read.",
                               {archive.Mid(std::max(archive.ReverseFind(L'/'), archive.ReverseFind(L'\\')) + 1),
                                names}));
    }
}

CArchiveDamageCollector::CArchiveDamageCollector() : m_pOuter(g_pCollector)
{
    g_pCollector = this;
}

CArchiveDamageCollector::~CArchiveDamageCollector()
{
    // Must come before the loop: with this collector still current, ReportDamagedEntry would
    // append to m_entries while it is being walked.
    g_pCollector = m_pOuter;
    // Entries the action did not put in its message go to the action around it, else on their
    // own.
    for (const SDamagedArchiveEntry& entry : m_entries)
        ReportDamagedEntry(entry);
}

void CArchiveDamageCollector::TakeLines(CStringArray& lines)
{
    DescribeDamagedEntries(m_entries, lines);
    for (const SDamagedArchiveEntry& entry : m_entries)
        g_reported.insert(entry.archive.Str());
    // Emptied so that the destructor does not pass on entries already told.
    m_entries.clear();
}

void ReportDamagedEntry(const SDamagedArchiveEntry& entry)
{
    if (g_pCollector)
    {
        g_pCollector->m_entries.push_back(entry);
        return;
    }
    // Tests and marks in one step, before the box opens, so more damage in that archive does not
    // open a second one.
    if (!g_reported.insert(entry.archive.Str()).second)
        return;
    CStringArray lines;
    DescribeDamagedEntries({entry}, lines);
    // One entry means one archive, so exactly one line exists.
    AfxMessageBox(lines[0], MB_OK | MB_ICONERROR);
}

void InstallArchiveDamageReport()
{
    for (const SDamagedArchiveEntry& entry : GetDamagedArchiveEntries())
        g_reported.insert(entry.archive.Str());
    SetArchiveDamageHandler(ReportDamagedEntry);
}
