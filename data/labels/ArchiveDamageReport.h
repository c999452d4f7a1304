// Telling the user of damaged entries of the data archives (archive/ArchiveFileSystem.h): an
// entry that an archive lists but that cannot be read is named with its archive, in the message
// of the action that needed it, or, for a read that belongs to no action with a message of its
// own (a picture for the 3D view), in a message of its own, once per archive.
#pragma once

#include "CString.h"
#include "Collections.h"
#include "archive/ArchiveFileSystem.h"

#include <vector>

// "The data file lib.dll is damaged: blocks/a.xml, blocks/b.xml cannot be read." in the
// program's language, one line for each archive of the entries, in the order first met.
void DescribeDamagedEntries(const std::vector<SDamagedArchiveEntry>& entries, CStringArray& lines);

// While one lives, the damaged entries met are gathered for the message of the action it spans
// instead of being shown on their own. Collectors nest; the innermost gathers, and what it
// gathered but was not taken goes to the one around it when it ends (else is shown).
//
// Why the innermost collector is found through one scoped global, not handed to the reader:
// a damaged entry is met by whatever read needs a data file (a door picture while a unit is
// built, a block, a label), from hundreds of call paths far below the action that shows the
// message, and the archives it is met in are themselves one per process
// (archive/ArchiveFileSystem.h). Handing a collector down would put a parameter on every
// reader of the data folder, and every caller between, for a rare event none of them acts on.
// The global is scoped like a stack: only a collector's constructor and destructor set it (an
// action owns its collector on its own stack, so it ends however the action ends), it is never
// read outside this module, and archive reads, the only reporters, run on the user-interface
// thread. The archives already reported in this run are the same process-wide record.
class CArchiveDamageCollector
{
public:
    CArchiveDamageCollector();
    ~CArchiveDamageCollector();
    CArchiveDamageCollector(const CArchiveDamageCollector&) = delete;
    CArchiveDamageCollector& operator=(const CArchiveDamageCollector&) = delete;

    // The lines for the entries gathered so far (DescribeDamagedEntries); their archives count
    // as reported, so no message of their own follows for them.
    void TakeLines(CStringArray& lines);

private:
    friend void ReportDamagedEntry(const SDamagedArchiveEntry& entry);
    CArchiveDamageCollector* m_pOuter;
    std::vector<SDamagedArchiveEntry> m_entries;
};

// Tells of one damaged entry: gathered by the innermost collector, else shown in a message of
// its own unless its archive was reported before in this run.
void ReportDamagedEntry(const SDamagedArchiveEntry& entry);
// Makes ReportDamagedEntry the archives' damage handler. The archives whose damaged entries were
// met before (the start-up's own reads, which the start-up reports) count as reported.
void InstallArchiveDamageReport();
