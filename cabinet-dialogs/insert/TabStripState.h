// The state of a cabinet's tab strip, apart from any window: one entry per "Tab" item of the
// cabinet table (the first cabinet, the second cabinet, and the door layouts and appliances
// built into either), each with its use image, and one selectable flag per position.
//
// Images: -1 none (the first cabinet, always used), 0 not used, 1 used; the strip draws a tab
// that is not selectable with the greyed image (index + 2).
//
// The control (CXTabInsertCabinet) keeps its tabs in line with the entries after every change;
// tests drive this class directly. Items are not owned, except that removing an appliance tab
// removes its item from the table.
#pragma once

#include "CString.h"

#include <functional>
#include <vector>

class CCatalogs;
class CXMLDataList;
class CXMLItem;
class CXMLTabCabinet;

class CTabStripState
{
public:
    struct SEntry
    {
        CXMLItem* item = nullptr;
        int image = -1;
    };

    void SetCatalogs(CCatalogs* catalogs) { m_pCatalogs = catalogs; }
    void SetTable(CXMLTabCabinet* table) { m_pTable = table; }
    CXMLTabCabinet* GetTable() const { return m_pTable; }
    // Told when the second cabinet is switched off: the owner enables its pad and measures
    // button again (the pad's arrows unless a second cabinet is allowed).
    void SetSecondCabinetOffHandler(std::function<void(bool secondAllowed)> handler)
    {
        m_onSecondOff = std::move(handler);
    }

    // Removes all tabs and adds one per item; then one flag (1) per item at least.
    void SetItemList(CXMLDataList* tabs);
    int AddTab(CXMLItem* item);
    // Removes the tab at the position, its item from its list, and the position's flag.
    void RemoveTab(int position);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const SEntry& GetEntry(int position) const { return m_entries[position]; }
    CXMLItem* GetItem(int position) const;
    int GetImage(int position) const;
    // The text the strip shows for the tab: its name in the current language, else its name;
    // an appliance tab named after its kind (as tables built for the wizard's units are, and
    // older files) shows the kind's name in the current language from the catalogs index.
    CString GetCaption(int position) const;

    // On: image 1 or none, or a position without an image to read.
    bool IsTabOn(int position) const;
    // The selectable flag; a position beyond the flags is not selectable.
    bool IsTabSelectable(int position) const;
    void SetTabState(int position, bool selectable, bool force);

    int GetFirstCabinetPosition() const { return m_nFirstCabinet; }
    int GetSecondCabinetPosition() const { return m_nSecondCabinet; }
    bool IsSecondCabinetAllowed() const { return m_bSecondAllowed; }
    void SetSecondCabinetAllowed(bool allowed);
    void SetSecondCabinetOn(bool on);

    // A greyed image is drawn for a tab that is not selectable, except the first cabinet's and
    // the second cabinet's while it is allowed and on. -1 when the tab has no image.
    int GetDrawnImage(int position) const;
    // The caption is drawn in the button text colour (true) or greyed.
    bool IsDrawnEnabled(int position) const { return IsTabOn(position) && IsTabSelectable(position); }

    // A click on the tick of a tab (its first 15 pixels). True when the tab is to be selected
    // (it was switched on).
    bool ClickTick(int position);
    // A click elsewhere on a tab: whether it may select it.
    bool MaySelectByClick(int position) const;

    // The current tab, as the control has it.
    int GetCurrent() const { return m_nCurrent; }
    void SetCurrent(int position) { m_nCurrent = position; }
    // Before a change: the current tab becomes the previous one.
    void OnSelChanging() { m_nPrevious = m_nCurrent; }
    // After a change to the position: the tab that stays current (the previous one, else 0,
    // when the position is not selectable).
    int OnSelChange(int position);

    // The tab of cabinet number that shows the candidate part; -1 when none.
    int FindTab(const CXMLItem* candidate, const CString& cabinet) const;
    // Keeps the appliance tabs of that cabinet in line with the candidate parts (null: none).
    void SetTabs(const CString& cabinet, const CXMLDataList* candidates);

private:
    void EnsureFlags(int position, int value);
    void SwitchOff(int position);
    void SwitchOn(int position);
    bool MaySwitchOn(int position) const;
    bool IsSecondCabinetUsable() const;
    CXMLItem* NewApplianceTab(const CString& cabinet, const CXMLItem* candidate);
    // The appliance kind's name in the current language from the catalogs index; empty when
    // the index has none.
    CString KindName(const CString& kind) const;
    bool MatchesCandidate(const CXMLItem* tab, const CXMLDataList* candidates) const;

    std::vector<SEntry> m_entries;
    std::vector<int> m_flags;
    CCatalogs* m_pCatalogs = nullptr;   // not owned
    CXMLTabCabinet* m_pTable = nullptr; // not owned
    int m_nCurrent = -1;
    int m_nPrevious = 0;
    int m_nFirstCabinet = -1;
    int m_nSecondCabinet = -1;
    bool m_bSecondAllowed = false;
    std::function<void(bool)> m_onSecondOff;
};

// The typed accessors the strip compares parts by.
bool IsCabinetTab(const CXMLItem* tab);
bool IsApplianceTab(const CXMLItem* tab);
