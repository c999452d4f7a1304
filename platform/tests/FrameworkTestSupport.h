// Shared by the tests of the framework classes: a document, a view and targets that record
// which of them ran a command, and a registry folder of the test's own.
#pragma once

#include "ui/App.h"
#include "ui/Document.h"
#include "ui/Frame.h"
#include "ui/View.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace frametest
{
// Which targets ran commands, in order ("frame", "view", "document", "application").
inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// A target handling a set of ids, recording the ones it runs, optionally deciding the state
// of some.
template <class TBase> class CRecordingTarget : public TBase
{
public:
    std::string m_name;
    std::set<UINT> m_handled;
    std::set<UINT> m_greyed; // update handlers that disable their command

protected:
    BOOL HasCommandHandler(UINT id) const override { return m_handled.count(id) != 0; }
    void OnCommandHandler(UINT) override { Log().push_back(m_name); }
    BOOL OnUpdateCommandUI(CCmdUI* ui) override
    {
        if (!m_greyed.count(ui->m_nID))
            return FALSE;
        ui->Enable(FALSE);
        return TRUE;
    }
};

// A recording target over a class with handlers of its own (a document's save, an
// application's): those stay, the recorded ones come on top.
template <class TBase> class CRecordingOnTop : public CRecordingTarget<TBase>
{
protected:
    BOOL HasCommandHandler(UINT id) const override
    {
        return CRecordingTarget<TBase>::HasCommandHandler(id) || TBase::HasCommandHandler(id);
    }
    void OnCommandHandler(UINT id) override
    {
        if (this->m_handled.count(id))
            CRecordingTarget<TBase>::OnCommandHandler(id);
        else
            TBase::OnCommandHandler(id);
    }
};

class CTestDocument : public CRecordingOnTop<CDocument>
{
public:
    DECLARE_DYNCREATE(CTestDocument)
    CTestDocument() { m_name = "document"; }

    BOOL OnOpenDocument(const wchar_t* path) override
    {
        m_opened.push_back(path);
        if (!m_bOpenWorks)
            return FALSE;
        return CDocument::OnOpenDocument(path);
    }
    BOOL OnSaveDocument(const wchar_t* path) override
    {
        m_saved.push_back(path);
        if (!m_bSaveWorks)
            return FALSE;
        return CDocument::OnSaveDocument(path);
    }
    bool m_bOpenWorks = true;
    bool m_bSaveWorks = true;
    std::vector<CString> m_opened;
    std::vector<CString> m_saved;
};

class CTestView : public CRecordingTarget<CView>
{
public:
    DECLARE_DYNCREATE(CTestView)
    CTestView() { m_name = "view"; }
    void OnDraw(CDC*) override { ++m_nDraws; }
    void OnInitialUpdate() override { ++m_nInitialUpdates; }
    int m_nInitialUpdates = 0;
    int m_nDraws = 0;
};

class CTestFrame : public CRecordingTarget<CFrameWnd>
{
public:
    DECLARE_DYNCREATE(CTestFrame)
    CTestFrame() { m_name = "frame"; }
};

class CTestApp : public CRecordingOnTop<CWinApp>
{
public:
    CTestApp()
    {
        m_name = "application";
        m_strAppName = L"Vellicor";
    }
};

// A registry folder of the test's own for its lifetime.
class CRegistryFolder
{
public:
    CRegistryFolder()
    {
        char pattern[] = "/tmp/vlcr-framework-XXXXXX";
        if (mkdtemp(pattern))
            m_folder = pattern;
        setenv("VELLICOR_REGISTRY_DIR", m_folder.c_str(), 1);
    }
    ~CRegistryFolder()
    {
        unsetenv("VELLICOR_REGISTRY_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    const std::string& Path() const { return m_folder; }

private:
    std::string m_folder;
};
} // namespace frametest
