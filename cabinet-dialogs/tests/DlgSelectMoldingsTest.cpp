// The mouldings dialog and its counter front dialog driven as a user would: what opens checked
// and shown, the partner rules of the boxes, OK giving the choices to the cabinet's moulding
// items, Cancel (of either dialog) leaving them as they were, and the gallery pictures.
#include "DlgSelectMoldings.h"
#include "BuildFolders.h"
#include "DemoLabelsFixture.h"
#include "DlgSelectCounterFront.h"
#include "GalleryCheck.h"
#include "LabelPairs.h"
#include "MouldingIds.h"
#include "MouldingTemplates.h"
#include "Resources.h"
#include "labels/XLabels.h"
#include "OrvexLabelTables.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"

#include <gtest/gtest.h>

namespace
{
// Two models for crown, counter, backsplash and counter front let a test tell a new choice from
// the stored one: CT2 is stored, so selecting index 0 must give CT1. The counter front's kind is
// spelled kCounterfront here but kCounterFront in kItems, and Attribute() compares exactly, so the
// tests look the item up by the second spelling.
const wchar_t* const kReferences = LR"(<R>
  <Ref K="kCrown" ID="CR1" Name="CR1"/><Ref K="kCrown" ID="CR2" Name="CR2"/>
  <Ref K="kCounter" ID="CT1" Name="CT1"/><Ref K="kCounter" ID="CT2" Name="CT2"/>
  <Ref K="kLightRail" ID="LR1" Name="LR1"/><Ref K="kBaseBoard" ID="BB1" Name="BB1"/>
  <Ref K="kBackSplash" ID="BS1" Name="BS1"/><Ref K="kBackSplash" ID="BS2" Name="BS2"/>
  <Ref K="kCounterfront" ID="CF1" Name="CF1"/><Ref K="kCounterfront" ID="CF2" Name="CF2"/>
</R>)";

// A counter with its front and backsplash in use, and a light rail.
const wchar_t* const kItems = LR"(<Moldings>
  <I K="kCrown" ID="CR2" bUse="0"/>
  <I K="kLightRail" ID="LR1" bUse="1"/>
  <I K="kBaseBoard" ID="" bUse="0"/>
  <I K="kCounter" ID="CT2" bUse="1"/>
  <I K="kCounterFront" ID="CF1" bUse="1"/>
  <I K="kBackSplash" ID="BS2" bUse="1"/>
</Moldings>)";

// Reads the state through an unchecked cast, so the id must name a button that exists in the open
// dialog.
int Checked(CDialogDriver& d, int id)
{
    return static_cast<CButton*>(d.Dialog().GetDlgItem(id))->GetCheck();
}

// Owns both XML documents and the resource module. The dialogs get bare pointers into them, so the
// documents must stay loaded while a dialog runs.
class MouldingsDialogs : public CDemoLabelsFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
        AddMouldingTemplates(m_module);
        // The previous handle is kept because m_module dies with the fixture; TearDown has to put
        // the old one back before that happens.
        m_previous = AfxSetResourceHandle(&m_module);
        LoadDemoLabels(std::filesystem::path(buildfolders::DemoSources()).parent_path());
        ASSERT_TRUE(m_references.LoadFromString(kReferences));
        ASSERT_TRUE(m_items.LoadFromString(kItems));
    }
    void TearDown() override
    {
        AfxSetResourceHandle(m_previous);
        CDemoLabelsFixture::TearDown();
    }
    // Looks the list up again at each call, so that it follows m_items when a case loop reloads
    // the document. A list pointer held across a reload would belong to the old content.
    CXMLDataList* Items() { return m_items.FindRoot()->FindChildList(L"I"); }
    CXMLDataList* References() { return m_references.FindRoot()->FindChildList(L"Ref"); }
    // Gives the attribute of the first item of the kind. The text "(missing)" keeps an absent item
    // apart from one whose attribute is empty, such as the baseboard's ID.
    CString Attribute(const wchar_t* kind, const wchar_t* name)
    {
        for (POSITION pos = Items()->GetHeadPosition(); pos;)
            if (CXMLItem* item = Items()->GetNext(pos); item->GetAttribute(L"K") == kind)
                return item->GetAttribute(name);
        return L"(missing)";
    }
    // Call it after the items are loaded, since it hands over the lists as they are at that
    // moment.
    void Prepare(CDlgSelectMoldings& dialog)
    {
        dialog.m_strPhotoFolder = L"catalog/Aldermoor";
        dialog.m_pReferences = References();
        dialog.m_pItems = Items();
    }

    CResourceModule m_module{"Mouldings"};
    CResourceModule* m_previous = nullptr;
    CXMLFileGenericNew m_references;
    CXMLFileGenericNew m_items;
};

TEST_F(MouldingsDialogs, OpensWithTheKindsInUseShownAndCancelKeepsTheItems)
{
    // The whole document is compared as text, so a change to any item shows, not just to the kinds
    // clicked below.
    const CString before = m_items.GetXML();
    CDlgSelectMoldings dialog;
    Prepare(dialog);
    CModalDrivers drivers;
    // The driver has to be added before DoModal, which returns once the dialog has ended; the
    // lambda therefore must finish by clicking a button that closes it.
    drivers.Add(
        [&](CDialogDriver& d)
        {
            EXPECT_EQ(Checked(d, IDC_MOLD_COUNTER_CHECK), 1);
            EXPECT_EQ(Checked(d, IDC_MOLD_CROWN_CHECK), 0);
            EXPECT_TRUE(d.IsVisible(IDC_MOLD_COUNTER_COMBO));
            // A model combo is visible just while its kind is in use: the crown has CR2 stored,
            // but its use is "0".
            EXPECT_FALSE(d.IsVisible(IDC_MOLD_CROWN_COMBO));
            EXPECT_TRUE(d.IsEnabled(IDC_MOLD_COUNTER_FRONT));
            EXPECT_EQ(d.GetText(IDC_MOLD_COUNTER_COMBO), L"CT2");
            EXPECT_TRUE(d.IsVisible(IDC_MOLD_LIGHTRAIL_PHOTO));
            EXPECT_FALSE(d.IsVisible(IDC_MOLD_BASEBOARD_PHOTO));
            // Every click changes only the dialog's copy.
            EXPECT_TRUE(d.Click(IDC_MOLD_CROWN_CHECK));
            EXPECT_TRUE(d.Click(IDC_MOLD_BASEBOARD_CHECK));
            EXPECT_TRUE(d.Select(IDC_MOLD_BASEBOARD_COMBO, 0));
            // Proves that the clicks did change the dialog's copy. Without it, the unchanged items
            // after Cancel could also mean that the clicks had no effect.
            EXPECT_TRUE(dialog.GetChoice()->IsUsed(L"kCrown"));
            d.Click(IDCANCEL);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(m_items.GetXML(), before);
}

// Clicks boxes in order, ends with OK and compares the use of all six kinds. The partner rules are
// not symmetric: checking the crown clears counter, front and backsplash, while unchecking the
// counter leaves front and backsplash at "1". In the last case the counter returns and the crown
// goes, but the front and backsplash stay at "0".
TEST_F(MouldingsDialogs, OkGivesTheBoxesAndModelsToTheCabinet)
{
    struct SCase
    {
        const char* name;
        std::vector<int> clicks;
        // Expected "bUse" of crown, counter, counter front, backsplash, light rail, baseboard.
        const wchar_t* uses[6];
    } cases[] = {
        {"nothing touched: the stored use", {}, {L"0", L"1", L"1", L"1", L"1", L"0"}},
        // The crown leaves no room for the counter, its front and its backsplash.
        {"crown", {IDC_MOLD_CROWN_CHECK}, {L"1", L"0", L"0", L"0", L"1", L"0"}},
        {"counter off", {IDC_MOLD_COUNTER_CHECK}, {L"0", L"0", L"1", L"1", L"1", L"0"}},
        {"baseboard after the light rail",
         {IDC_MOLD_BASEBOARD_CHECK},
         {L"0", L"1", L"1", L"1", L"0", L"1"}},
        {"crown then counter again",
         {IDC_MOLD_CROWN_CHECK, IDC_MOLD_COUNTER_CHECK},
         {L"0", L"1", L"0", L"0", L"1", L"0"}},
    };
    // The order must match the columns of SCase::uses, because both are read with the same index.
    const wchar_t* const kinds[] = {L"kCrown",       L"kCounter",   L"kCounterFront",
                                    L"kBackSplash",  L"kLightRail", L"kBaseBoard"};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // OK has written the previous case into m_items, so the stored state is loaded anew.
        // Otherwise "counter off" would start with the crown in use and the counter already
        // cleared.
        ASSERT_TRUE(m_items.LoadFromString(kItems));
        CDlgSelectMoldings dialog;
        Prepare(dialog);
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                for (const int id : c.clicks)
                    EXPECT_TRUE(d.Click(id));
                d.Click(IDOK);
            });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Attribute(kinds[i], L"bUse"), c.uses[i]) << ToUtf8(kinds[i]);
    }
}

TEST_F(MouldingsDialogs, ChosenModelsAndTheOpeningSelectionReachTheItems)
{
    CDlgSelectMoldings dialog;
    Prepare(dialog);
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            // The baseboard has no stored model and is not in use: nothing selected.
            EXPECT_EQ(d.GetText(IDC_MOLD_BASEBOARD_COMBO), L"");
            // Chosen before the crown is clicked, as that click takes the counter out of use. The
            // model still reaches the item: its ID changes from CT2 to CT1 although the counter
            // ends unused.
            EXPECT_TRUE(d.Select(IDC_MOLD_COUNTER_COMBO, 0));
            EXPECT_TRUE(d.Click(IDC_MOLD_CROWN_CHECK));
            EXPECT_EQ(d.GetText(IDC_MOLD_CROWN_COMBO), L"CR2"); // the stored model
            EXPECT_TRUE(d.Select(IDC_MOLD_CROWN_COMBO, 0));
            d.Click(IDOK);
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Attribute(L"kCounter", L"ID"), L"CT1");
    EXPECT_EQ(Attribute(L"kCrown", L"ID"), L"CR1");
    // With nothing selected in the combo, OK leaves the empty ID and does not fill in BB1.
    EXPECT_EQ(Attribute(L"kBaseBoard", L"ID"), L"");
}

// The outer dialog ends with OK in both cases, so the difference in the items comes from the inner
// ending alone. Cancel keeps the stored "1" and CF1; OK gives "0" and CF2.
TEST_F(MouldingsDialogs, CounterFrontDialogGivesItsTwoKindsBackOnlyOnOk)
{
    struct SCase
    {
        int ending;
        const wchar_t* backsplashUse;
        const wchar_t* frontId;
    } cases[] = {{IDCANCEL, L"1", L"CF1"}, {IDOK, L"0", L"CF2"}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.ending);
        ASSERT_TRUE(m_items.LoadFromString(kItems));
        CDlgSelectMoldings dialog;
        Prepare(dialog);
        CModalDrivers drivers;
        // Each starts at the opposite of the expected value, so an inner driver that did not run
        // makes the checks fail.
        bool frontBoxReachable = true, frontComboEnabled = false, backsplashComboEnabled = true;
        CString backsplashShown;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // Opens the counter front dialog, which the second driver handles; the OK below it
                // then ends the outer dialog. The drivers are added in the order in which the
                // dialogs open.
                EXPECT_TRUE(d.Click(IDC_MOLD_COUNTER_FRONT));
                d.Click(IDOK);
            });
        drivers.Add(
            [&](CDialogDriver& d)
            {
                backsplashShown = d.GetText(IDC_CFRONT_BACKSPLASH_COMBO);
                // Click reports false for the hidden box. The front's combo is enabled
                // nevertheless because its stored use is "1".
                frontBoxReachable = d.Click(IDC_CFRONT_FRONT_CHECK);
                frontComboEnabled = d.IsEnabled(IDC_CFRONT_FRONT_COMBO);
                EXPECT_TRUE(d.Select(IDC_CFRONT_FRONT_COMBO, 1));
                EXPECT_TRUE(d.Click(IDC_CFRONT_BACKSPLASH_CHECK)); // off
                backsplashComboEnabled = d.IsEnabled(IDC_CFRONT_BACKSPLASH_COMBO);
                d.Click(c.ending);
            });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(backsplashShown, L"BS2");
        EXPECT_FALSE(frontBoxReachable); // hidden: its use is kept as stored
        EXPECT_TRUE(frontComboEnabled);
        EXPECT_FALSE(backsplashComboEnabled);
        EXPECT_EQ(Attribute(L"kBackSplash", L"bUse"), c.backsplashUse);
        EXPECT_EQ(Attribute(L"kCounterFront", L"bUse"), L"1");
        EXPECT_EQ(Attribute(L"kCounterFront", L"ID"), c.frontId);
    }
}

TEST_F(MouldingsDialogs, CounterFrontDialogWithoutIndexKeepsAnUnlistedModel)
{
    ASSERT_TRUE(m_items.LoadFromString(LR"(<Moldings>
  <I K="kCounterFront" ID="CF1" bUse="0"/>
  <I K="kBackSplash" ID="ZZ" bUse=""/>
</Moldings>)"));
    // The dialog is run here without the mouldings dialog around it, so the results are read from
    // this choice and not from m_items. It is declared before the dialog, which holds its address,
    // and so outlives it.
    CMouldingChoice choice(Items());
    CDlgSelectCounterFront dialog;
    dialog.m_pReferences = References();
    dialog.m_pChoice = &choice;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            EXPECT_EQ(d.GetText(IDC_CFRONT_BACKSPLASH_COMBO), L"");
            EXPECT_EQ(Checked(d, IDC_CFRONT_BACKSPLASH_CHECK), 0);
            EXPECT_FALSE(d.IsEnabled(IDC_CFRONT_FRONT_COMBO)); // the front is not in use
            d.Click(IDOK);
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // ZZ is not among the references, so the combo shows nothing; OK must not take that for a
    // choice and erase the stored model. The empty use, in contrast, comes back as "0".
    EXPECT_EQ(choice.Find(L"kBackSplash")->GetAttribute(L"ID"), L"ZZ");
    EXPECT_EQ(choice.Find(L"kBackSplash")->GetAttribute(L"bUse"), L"0");
    EXPECT_EQ(choice.Find(L"kCounterFront")->GetAttribute(L"bUse"), L"0");
}

TEST_F(MouldingsDialogs, GalleryPictures)
{
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        // The language is set before the dialog is created, so that its texts are made in the
        // language named by the picture's suffix.
        m_settings.Language(language);
        const std::string suffix = "_" + ToUtf8(language);
        CDlgSelectMoldings dialog;
        Prepare(dialog);
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                gallery::WritePicture(d.Dialog(), "Orvex_DlgSelectMoldings" + suffix,
                                      TextPairs(g_DlgDoomMoldingsLabels, language));
                // Comes after the picture of the outer dialog, since it opens the inner one, whose
                // driver takes its own picture and cancels.
                d.Click(IDC_MOLD_COUNTER_FRONT);
                d.Click(IDCANCEL);
            });
        drivers.Add(
            [&](CDialogDriver& d)
            {
                gallery::WritePicture(d.Dialog(), "Orvex_DlgSelectCounterFront" + suffix,
                                      TextPairs(g_DlgSelectCounterFrontLabels, language));
                d.Click(IDCANCEL);
            });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}
} // namespace
