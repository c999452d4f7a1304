// Shared by the wizard's model tests: centimetre drawing units, English texts, no labels and
// no preferences unless a test loads them, and small shapes written as XML.
#pragma once

#include "labels/XLabels.h"
#include "model/WizardBuffer.h"
#include "prefs/XMLPreferences.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <string>

class CWizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings.MeterToUnit(100.0);
        m_settings.Language(L"ENU");
        thePreferences.Clear();
        theLabels.Clear();
    }
    void TearDown() override
    {
        thePreferences.Clear();
        theLabels.Clear();
    }
    // A "Profile" element of points "Id:vX:vY:Length[:attributes]" at (0, 0).
    static std::string Profile(const std::string& points, const std::string& extra = "")
    {
        return "<Profile Name=\"Room\" X=\"0\" Y=\"0\" " + extra + ">" + points + "</Profile>";
    }
    static std::string Point(const char* id, int vx, int vy, const char* length,
                             const std::string& extra = "Visible=\"On\"")
    {
        std::string point = std::string("<Point Id=\"") + id + "\" vX=\"" + std::to_string(vx) +
                            "\" vY=\"" + std::to_string(vy) + "\" ";
        if (length && *length)
            point += std::string("Length=\"") + length + "\" ";
        return point + extra + "/>";
    }
    // The rectangle walked (1,0), (0,−1), (−1,0), (0,1): corners (0,0), (w,0), (w,h), (0,h).
    static std::string Rectangle(const char* w, const char* h)
    {
        return Profile(Point("A", 1, 0, w) + Point("B", 0, -1, h) + Point("C", -1, 0, w) +
                       Point("D", 0, 1, h));
    }
    // A buffer whose page 1 holds the profile.
    static void LoadBuffer(CXMLWizardBuffer& buffer, const std::string& profile)
    {
        const std::string text = "<Root><P N=\"1\"><I Architecture=\"0\">" + profile + "</I></P></Root>";
        ASSERT_TRUE(buffer.LoadFromUTF8(text.c_str()));
    }
    static void LoadLabels(const char* labels)
    {
        const std::string text = std::string("<XLabels><Group ID=\"Pathlume\">") + labels +
                                 "</Group></XLabels>";
        ASSERT_TRUE(theLabels.LoadFromUTF8(text.c_str()));
    }
    static void LoadPreferences(const char* vars)
    {
        const std::string text = std::string("<Root><G Group=\"kWizard\">") + vars + "</G></Root>";
        ASSERT_TRUE(thePreferences.LoadFromUTF8(text.c_str()));
    }

    // The drawing scale and language a test sets are given back after it.
    CSettingsScope m_settings;
};
