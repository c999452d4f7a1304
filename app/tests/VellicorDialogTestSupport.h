// Shared by the tests of Vellicor's dialogs: the toolkit, Vellicor's resource module current,
// a UI text table with ENU and ESP texts.
#pragma once

#include "VellicorResources.h"
#include "labels/XLabels.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "ui/Dialog.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Gives the dialog tests a common start: SetUp makes Vellicor's resource module current, keeps the
// one it replaces in m_previous and loads a small label table, and TearDown puts the old module
// back. ExpectTextsIn sets a language, opens a dialog modally and compares its caption and control
// texts from a driver that runs while DoModal blocks. A fixture that derives from this one and
// overrides SetUp or TearDown has to call these as well.
class VellicorDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
        m_previous = AfxSetResourceHandle(&VellicorResourceModule());
        ASSERT_TRUE(theLabels.LoadFromString(LR"(<XLabels>
  <Group ID="DlgInputText">
    <Label ID="IDF_BACKGROUND" ENU="Background" ESP="Fondo"/>
    <Label ID="IDOK" ENU="OK" ESP="Aceptar"/>
    <Label ID="IDCANCEL" ENU="Cancel" ESP="Cancelar"/>
  </Group>
  <Group ID="DlgInsertPillar">
    <Label ID="IDD_DLG_INSERT_PILLAR" ENU="Insert Pillar" ESP="Insertar pilar"/>
    <Label ID="IDF_MEASURES" ENU="Pillar measures" ESP="Medidas del pilar"/>
    <Label ID="IDL_HEIGHT" ENU="Height" ESP="Alto"/>
    <Label ID="IDL_WIDTH" ENU="Width" ESP="Ancho"/>
    <Label ID="IDL_DEPTH" ESP="Fondo"/>
    <Label ID="IDL_ELEVATION" ENU="Elevation" ESP="Elevación"/>
    <Label ID="IDOK" ENU="OK" ESP="Aceptar"/>
    <Label ID="IDCANCEL" ENU="Cancel" ESP="Cancelar"/>
  </Group>
  <Group ID="MessageLabels">
    <Label ID="MSG_ENTER_LENGTH" ENU="Please enter a length, such as 60cm." ESP="Introduzca una longitud, por ejemplo 60cm."/>
    <Label ID="MSG_ENTER_LENGTH_MINIMUM" ENU="Please enter a length of %s or more." ESP="Introduzca una longitud igual o mayor que %s."/>
  </Group>
</XLabels>)"));
        // Has to follow the load; tests that load labels of their own make the same call after it.
        CacheLabelGroups();
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }

    // A TDialog opened in the language shows the caption and the controls' texts (by id); more
    // checks the rest while it is open. Cancel closes it.
    template <class TDialog>
    void ExpectTextsIn(const wchar_t* language, const wchar_t* caption,
                       const std::vector<std::pair<int, const wchar_t*>>& texts,
                       const ModalDriver& more = nullptr)
    {
        SCOPED_TRACE(ToUtf8(language));
        // Set before the dialog is constructed, so that its texts are looked up in this language.
        m_settings.Language(language);
        CModalDrivers drivers;
        // Queued before DoModal, which does not return until the dialog closes.
        drivers.Add(
            [&](CDialogDriver& d)
            {
                CString shown;
                d.Dialog().GetWindowText(shown);
                EXPECT_EQ(shown, caption);
                for (const auto& [id, text] : texts)
                    EXPECT_EQ(d.GetText(id), text) << "control " << id;
                // Skipped when no extra checks were passed, as the default is null.
                if (more)
                    more(d);
                d.Click(IDCANCEL);
            });
        TDialog dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }

    CResourceModule* m_previous = nullptr;
    CSettingsScope m_settings;
    CMessageRecorder m_messages;
};
