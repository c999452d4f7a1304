// What the model entry points' tests share: the library set up on the demo data folder of the
// build in a language, reading a returned table, and counting a control's pixels of a colour.
#pragma once

#include "GalleryCheck.h"
#include "OrvexExports.h"
#include "OrvexLibraryFixture.h"
#include "labels/XLabels.h"
#include "registry/Registry.h"
#include "ui/Dialog.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace model_test
{
// The library set up in English on the demo data folder, a registry of the test's own.
using CModelExportFixture = orvex_test::CLibraryFixture;

// A returned table, read back for checks.
class CTableText
{
public:
    explicit CTableText(const CString& text) { m_ok = m_file.LoadFromString(text); }
    bool IsLoaded() const { return m_ok; }
    CXMLItem* Root() { return m_file.FindRoot(); }
    const CXMLDataList* List(CXMLItem* owner, const wchar_t* name)
    {
        return owner ? owner->FindChildList(name) : nullptr;
    }
    CXMLItem* Find(CXMLItem* owner, const wchar_t* list, const wchar_t* attribute,
                   const wchar_t* value)
    {
        return FindItemByAttribute(List(owner, list), attribute, value);
    }
    CString UIVar(const wchar_t* name)
    {
        const CXMLItem* item = Find(Root(), L"UIVar", L"Name", name);
        return item ? item->GetAttribute(L"Value") : CString(L"<none>");
    }
    CXMLItem* TabVar(const wchar_t* kind) { return Find(Root(), L"TabVar", L"Kind", kind); }
    CXMLItem* Group(const wchar_t* layer)
    {
        CXMLItem* category = Find(Root(), L"Category", L"K", L"MaterialCatalog");
        const CXMLDataList* holders = List(category, L"Groups");
        CXMLItem* groups = holders ? holders->GetFirstItem() : nullptr;
        return Find(groups, L"G", L"Layer", layer);
    }

private:
    CXMLFileGenericNew m_file;
    bool m_ok = false;
};

// A key of the demo text table and its group.
struct SDemoKey
{
    const wchar_t* group;
    const wchar_t* key;
};

// The English and translated texts of keys of the demo text table (the source's), for the
// gallery's check that no English text is left where a translation exists.
inline std::vector<gallery::STextPair> DemoTextPairs(const wchar_t* language,
                                                     const std::vector<SDemoKey>& keys)
{
    XLabels table;
    const std::string file =
        std::string(std::getenv("VLCR_SOURCE_DIR") ? std::getenv("VLCR_SOURCE_DIR") : ".") +
        "/demo-data/data.dll/data/XLabels.xml";
    std::vector<gallery::STextPair> pairs;
    if (!table.LoadPlain(FromUtf8(file)))
        return pairs;
    for (const SDemoKey& key : keys)
    {
        const CXMLDataList* labels = XLabels::GetLabelList(&table, key.group, false);
        pairs.push_back(
            {LookupLabelText(key.key, labels, L"ENU"), LookupLabelText(key.key, labels, language)});
    }
    return pairs;
}

// How many pixels of the control, in a picture of the dialog drawn off-screen, are within
// tolerance of the colour on each channel.
inline int ControlPixelsNear(CDialog& dialog, int id, COLORREF colour, const std::string& name,
                             int tolerance = 20)
{
    const std::string path = (gallery::Folder() / (name + ".png")).string();
    EXPECT_TRUE(AfxWriteWindowPicture(dialog, path.c_str()));
    CBitmap picture;
    EXPECT_TRUE(gallery::LoadPicture(path, picture));
    CRect box;
    dialog.GetDlgItem(id)->GetWindowRect(&box);
    dialog.ScreenToClient(&box);
    const std::vector<COLORREF> pixels = picture.GetPixels();
    const int width = picture.GetSize().cx;
    const auto near = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    int count = 0;
    for (int y = std::max(0L, long(box.top)); y < box.bottom && y < picture.GetSize().cy; ++y)
        for (int x = std::max(0L, long(box.left)); x < box.right && x < width; ++x)
        {
            const COLORREF p = pixels[static_cast<std::size_t>(y) * width + x];
            count += near(GetRValue(p), GetRValue(colour)) &&
                     near(GetGValue(p), GetGValue(colour)) && near(GetBValue(p), GetBValue(colour));
        }
    return count;
}
} // namespace model_test
