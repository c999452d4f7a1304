/*
 * Sends progress calls to the service in the slot: a silent fallback, or a recorder that keeps
 * each bar as a vector entry and hands out its index plus one as the handle.
 */
#include "services/ProgressService.h"

#include "services/ServiceSlot.h"

IProgressService::~IProgressService() = default;

namespace
{

class CSilentProgressService : public IProgressService
{
public:
    int Open(int) override { return 0; }
    void Step(int) override {}
    void Close(int) override {}
};

} // namespace

int CRecordingProgressService::Open(int range)
{
    CBar bar;
    bar.range = range > 0 ? range : 0;
    bar.position = 0;
    bar.open = true;
    m_bars.push_back(bar);
    // The size after the push is the new bar's index plus one: the first bar gets 1, and 0 stays
    // free to mean "no bar".
    return static_cast<int>(m_bars.size());
}

void CRecordingProgressService::Step(int handle)
{
    if (handle <= 0 || handle > static_cast<int>(m_bars.size()))
        return;
    CBar& bar = m_bars[handle - 1];
    if (!bar.open)
        return;
    // Steps on a full bar still count here: with range 2, three calls leave steps at 3 and
    // position at 2.
    ++bar.steps;
    // One step per unit of work: the bar is full after as many steps as it has, and stays so.
    if (bar.position < bar.range)
        ++bar.position;
}

void CRecordingProgressService::Close(int handle)
{
    if (handle > 0 && handle <= static_cast<int>(m_bars.size()))
        m_bars[handle - 1].open = false;
}

int CRecordingProgressService::GetOpenCount() const
{
    int count = 0;
    for (const CBar& bar : m_bars)
        count += bar.open ? 1 : 0;
    return count;
}

IProgressService& GetProgressService()
{
    return CServiceSlot<IProgressService, CSilentProgressService>::Get();
}

IProgressService* SetProgressService(IProgressService* service)
{
    return CServiceSlot<IProgressService, CSilentProgressService>::Set(service);
}
