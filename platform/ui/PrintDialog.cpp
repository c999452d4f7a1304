#include "ui/PrintDialog.h"

#include "services/ServiceSlot.h"

#include "services/FrameworkTexts.h"

#include <cstdio>

IPrintDialogService::~IPrintDialogService() = default;

namespace
{
// Without an installed service no dialog can be shown: it counts as cancelled, so that no
// caller waits for a person and nothing is printed.
class CNoPrintDialogService : public IPrintDialogService
{
public:
    bool Choose(CPrintChoice&, bool) override
    {
        std::fprintf(stderr, "[print] no print dialog: nothing is printed\n");
        return false;
    }
    bool SendToPrinter(const CPrintChoice& choice, const CString&, const CString&,
                       CString& error) override
    {
        error = AfxFrameworkText(L"AFX_PRINTER_UNREACHABLE", choice.printer);
        return false;
    }
};

} // namespace

IPrintDialogService& GetPrintDialogService()
{
    return CServiceSlot<IPrintDialogService, CNoPrintDialogService>::Get();
}

IPrintDialogService* SetPrintDialogService(IPrintDialogService* service)
{
    return CServiceSlot<IPrintDialogService, CNoPrintDialogService>::Set(service);
}
