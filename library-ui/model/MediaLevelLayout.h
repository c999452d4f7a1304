// Browser descriptions of "data/MediaLevels.xml": the chain of level controls a "MediaLevel"
// asks for and the "Divide" layout that turns it into control rectangles. Sizes ("X" side by
// side, "Y" stacked) are pixels, a percentage of the parent's extent, empty for an equal share,
// or "void" for no room at all; the last sibling takes what is left.
#pragma once

#include "CString.h"
#include "ui/Geometry.h"

#include <limits>

class CXMLItem;
class CXMLDataList;

// What a browser offers the layout and the level registration.
class ILevelBrowser
{
public:
    virtual ~ILevelBrowser() = default;
    // Registration: a Divide with "Level" and "Control"; one without "Level".
    virtual void DescribeLevel(int level, const CString& control, CXMLItem* divide) = 0;
    virtual void DescribeExtraControl(const CString& control, CXMLItem* divide) = 0;
    // Placement after the layout.
    virtual int GetLevelCount() const = 0;
    virtual void MoveLevelInto(int level, const RECT& rect) = 0;
    virtual void PlaceListWidthWindow(const CString& control, const RECT& rect) = 0;
    // The least height a level's control needs (a combo box keeps its own height, whatever its
    // row gives it); 0 when any height will do.
    virtual int GetLevelMinimumHeight(int) const { return 0; }
};

// Walks every "Divide" below the description depth first, children before their parent, and
// tells the browser of each level and extra control.
void RegisterLevelDivides(CXMLItem* mediaLevel, ILevelBrowser& browser);

// Lays out the first Divide of the list in rect and stores every result on the Divides
// (CXMLMediaLevel::CXMLLevel). With a browser, each level's control and the extra list window
// are placed; a "Level" the browser did not create is left out and logged once.
void LayoutLevelDivides(CXMLDataList* divides, const RECT& rect, ILevelBrowser* browser);

// A size attribute read against the parent's extent: kVoidDivide for "void", 0 for a share
// (empty, zero or no number), else the pixels cut to the extent (a negative number stays).
inline constexpr int kVoidDivide = std::numeric_limits<int>::min();
int EvaluateDivideSize(const CString& value, int extent);
