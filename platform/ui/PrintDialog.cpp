#include "ui/PrintDialog.h"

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

CNoPrintDialogService g_none;
IPrintDialogService* g_service = &g_none;
} // namespace

IPrintDialogService& GetPrintDialogService()
{
    return *g_service;
}

IPrintDialogService* SetPrintDialogService(IPrintDialogService* service)
{
    IPrintDialogService* previous = g_service;
    g_service = service ? service : &g_none;
    return previous;
}
