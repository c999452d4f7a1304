// Feeds arbitrary text to the room wizard's documents: as room shapes (every profile's points,
// corners, outline geometry, fit and projection, and the corner-point export) and as a wizard
// buffer (the wall rows, their checks and page 2, the wall queries, the preview openings and
// the check of every stored opening). The shapes file and the host's outline text are data
// from outside; none of them may crash, hang or read out of bounds. Runs bounded under ctest
// (fuzz.wizard).
#include "model/AutoFurnish.h"
#include "model/OpeningChecks.h"
#include "model/OutlineCorners.h"
#include "model/OutlineView.h"
#include "model/PageData.h"
#include "model/WallLengths.h"
#include "model/WizardBuffer.h"
#include "services/MessageRecorder.h"
#include "xml/XMLLists.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
void Shapes(const std::string& bytes)
{
    CXMLWizardArch shapes;
    if (!shapes.LoadFromUTF8(bytes.c_str()))
        return;
    shapes.RebuildProfiles();
    CXMLDataList* profiles = shapes.GetProfiles();
    for (POSITION pos = profiles ? profiles->GetHeadPosition() : nullptr; pos;)
    {
        auto* profile = dynamic_cast<CXMLWizardArch::CItemProfile*>(profiles->GetNext(pos));
        if (!profile)
            continue;
        COutlineView view;
        view.m_Outline.m_dThickness = 7;
        view.SetOutline(profile->m_Points, profile->m_ClosingPoints, false, 200, 100);
        view.SetOutline(profile->m_Points, profile->m_ClosingPoints, true, 0, 0);
        for (int i = 0; i < view.m_Trapezoids.GetSize(); ++i)
        {
            bool closing = false;
            view.GetTrapezoidRecord(i, closing);
        }
    }
    CStringArray coordinates, flags;
    int index = 0;
    CString text = FromUtf8(bytes);
    GetOutlineCorners(text, coordinates, flags, index);
}

void Buffer(const std::string& bytes)
{
    CXMLWizardBuffer buffer;
    if (!buffer.LoadFromUTF8(bytes.c_str()))
        return;
    std::vector<SWallRow> rows = FillWallRows(
        buffer.GetProfilePoints(false), buffer.GetPageItems(EWizardBufferPage::kWalls, false), 1);
    CString message;
    int row = -1;
    StoreWallRows(buffer, rows, false, message, row);
    StoreWallRows(buffer, rows, true, message, row);
    CAutoFurnish engine(&buffer);
    engine.IsOutlineClosed();
    CXMLDataList* walls = buffer.GetPageItems(EWizardBufferPage::kWalls, false);
    for (POSITION pos = walls ? walls->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* wall = walls->GetNext(pos);
        CString previous, next;
        bool start = true, end = true;
        engine.GetCornerFlags(wall->GetAttribute(L"Id"), previous, start, next, end);
        CentredLeft(*wall, L"90cm");
    }
    CXMLDataList* openings = buffer.GetPageItems(EWizardBufferPage::kOpenings, false);
    if (!openings)
        return;
    CXMLDataList preview;
    BuildPreviewOpenings(buffer, L"Door", *openings, preview);
    for (POSITION pos = openings->GetHeadPosition(); pos;)
    {
        const CXMLItem* opening = openings->GetNext(pos);
        CheckOpening(&buffer, opening->GetAttribute(L"Type") == L"Door", *opening, openings, message);
    }
    CString nextStart;
    CXMLDataList list;
    BuildOpeningList(buffer, L"Door", 4, L"A", list);
    StoreOpeningList(buffer, true, list, false, nextStart, message);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMessageRecorder messages;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Shapes(bytes);
    Buffer(bytes);
    return 0;
}
