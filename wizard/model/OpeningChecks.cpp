/*
 * Tests one door or window against its wall, the size limits and the openings already stored.
 * CheckOpening stops at the first failed test, so the order of the tests decides which message the
 * user gets. The tests of the opening alone come first; the loop over the stored openings then
 * looks for overlaps on the same wall and for conflicts around the two corners. Sums are formed as
 * plain drawing values and turned back into COrnelUnit for CompareLengths.
 */
#include "model/OpeningChecks.h"

#include "model/AutoFurnish.h"
#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "xml/XMLLists.h"

namespace
{
COrnelUnit Length(const CXMLItem& item, const wchar_t* name)
{
    return COrnelUnit(item.GetAttribute(name));
}

double Drawing(const CXMLItem& item, const wchar_t* name)
{
    return Length(item, name).GetDrawingValue();
}

COrnelUnit InDrawing(double value)
{
    return COrnelUnit(value, kUnitDrawing);
}

CString Written(const COrnelUnit& length)
{
    return FormatDrawingLength(length.GetDrawingValue(), 2);
}

bool IsDoor(const CXMLItem& item)
{
    return item.GetAttribute(L"Type").CompareNoCase(L"Door") == 0;
}

bool SameWall(const CXMLItem& item, const CString& wall)
{
    return item.GetAttribute(L"Wall").CompareNoCase(wall) == 0;
}

// Strictly between a and b.
bool Between(double value, double a, double b)
{
    // Ends that merely touch do not count as inside, so an opening from 200 to 300 may stand
    // directly beside one from 100 to 200.
    return CompareLengths(InDrawing(value), InDrawing(a)) > 0 &&
           CompareLengths(InDrawing(value), InDrawing(b)) < 0;
}
} // namespace

// The word follows doorMode, not the "Type" of the item.
CString OpeningName(bool doorMode, const CXMLItem& opening)
{
    const CString kind =
        doorMode ? WizardText(L"ID_DOOR", L"Puerta") : WizardText(L"ID_WINDOW", L"Ventana");
    return kind + L" " + opening.GetAttribute(L"Order");
}

bool CheckOpening(CXMLWizardBuffer* buffer, bool doorMode, const CXMLItem& opening,
                  const CXMLDataList* stored, CString& message)
{
    // Emptied first, so that a true result leaves no old text behind.
    message.Empty();
    const CString name = OpeningName(doorMode, opening);
    const CString wallId = opening.GetAttribute(L"Wall");
    CXMLDataList* walls = buffer ? buffer->GetPageItems(EWizardBufferPage::kWalls, false) : nullptr;
    const CXMLItem* wall = FindItemByAttribute(walls, L"Id", wallId);
    if (!wall)
    {
        // The wall left the walls' page since the opening was placed: say so rather than stay
        // silent.
        message = name + WizardText(L"ID_OUTWALL", L" no puede estar fuera del muro");
        return false;
    }
    const COrnelUnit L = Length(*wall, L"Length");
    const COrnelUnit E = Length(opening, L"Elevation");
    const COrnelUnit H = Length(opening, L"Height");
    const COrnelUnit X = Length(opening, L"Left");
    const COrnelUnit W = Length(opening, L"Width");
    const double x = X.GetDrawingValue();
    const double r = x + W.GetDrawingValue();
    const COrnelUnit R = InDrawing(r);
    const COrnelUnit wallHeight = WizardLengthPreference(L"Wall_Height", L"2.5m");
    const COrnelUnit widest = WizardLengthPreference(
        doorMode ? L"Door_Max_Width" : L"Window_Max_Width", L"2.5m");
    const COrnelUnit narrowest = WizardLengthPreference(
        doorMode ? L"Door_Min_Width" : L"Window_Min_Width", L"0.3m");
    const double cornerDistance =
        WizardLengthPreference(L"Door_Separation", L"0.3m").GetDrawingValue();
    CString previous, next;
    bool startFlag = true, endFlag = true;
    // The ids of the neighbouring walls and the two flags are fetched once for the whole loop. A
    // false flag, or an empty id, switches off the test at that corner.
    CAutoFurnish(buffer).GetCornerFlags(wallId, previous, startFlag, next, endFlag);

    const COrnelUnit top = InDrawing(E.GetDrawingValue() + H.GetDrawingValue());
    // The height is also tested by itself, because a negative elevation could hide it in the sum:
    // -1 m and 3 m give a top of 2 m, although 3 m exceeds a wall of 2.5 m.
    if (CompareLengths(E, wallHeight) > 0 || CompareLengths(H, wallHeight) > 0 ||
        CompareLengths(top, wallHeight) > 0)
    {
        message = WizardText(L"ID_MAXHEIGHT", L"Los elementos no pueden tener una altura mayor de ") +
                  Written(wallHeight);
        return false;
    }
    // Only a window is refused for a negative elevation; in door mode this test is skipped.
    if (!doorMode && E.GetDrawingValue() < 0)
    {
        message = name + WizardText(L"ID_SHORT", L" no puede estar a una altura inferior a 0");
        return false;
    }
    if (CompareLengths(W, widest) > 0)
    {
        message = WizardText(L"ID_MAXWIDTH", L"Los elementos no pueden tener un ancho mayor de ") +
                  Written(widest);
        return false;
    }
    if (CompareLengths(W, narrowest) < 0)
    {
        message = WizardText(L"ID_MINWIDTH", L"Los elementos no pueden tener un ancho menor de ") +
                  Written(narrowest);
        return false;
    }
    if (H.GetDrawingValue() <= 0)
    {
        message = WizardText(L"ID_EMPTY_BOX", L"Una de las cajas esta vacia");
        return false;
    }
    // An opening wider than the wall fits at no position, so this comes before the position tests
    // and has a message of its own.
    if (CompareLengths(L, W) < 0)
    {
        message = WizardText(L"ID_MINWALL", L"Los elementos no pueden ser mayores que el muro");
        return false;
    }
    if (x < 0 || CompareLengths(L, X) < 0)
    {
        message = name + WizardText(L"ID_OUTWALL", L" no puede estar fuera del muro");
        return false;
    }
    // The start lies on the wall by now, so this catches the right end: on a wall of 4 m, a left
    // of 3 m and a width of 1.5 m end at 4.5 m and are refused.
    if (CompareLengths(L, R) < 0)
    {
        message = name + WizardText(L"ID_MAXWALL", L" no cabe en el muro");
        return false;
    }
    // A null list skips the loop, which leaves the opening accepted on its own measures.
    for (POSITION pos = stored ? stored->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* other = stored->GetNext(pos);
        if (!other || other->GetAttribute(L"IsValid").CompareNoCase(L"1") != 0)
            continue;
        const double os = Drawing(*other, L"Left");
        const double oe = os + Drawing(*other, L"Width");
        // Testing both ends of both openings finds partial overlap and containment. For a new
        // opening from 100 to 200, a stored one from 150 to 250 has its start inside, and one from
        // 50 to 300 encloses the new start. Two equal spans have no end strictly inside the other,
        // hence the separate last test.
        if (SameWall(*other, wallId) &&
            (Between(os, x, r) || Between(oe, x, r) || Between(x, os, oe) || Between(r, os, oe) ||
             (CompareLengths(InDrawing(os), X) == 0 && CompareLengths(InDrawing(oe), R) == 0)))
        {
            message = WizardText(L"ID_ITEMEXISTS", L"Ya hay un elemento colocado entre ") +
                      Written(InDrawing(os)) + WizardText(L"ID_AND", L" y ") +
                      Written(InDrawing(oe)) + WizardText(L"ID_INWALL", L" en el muro ") +
                      other->GetAttribute(L"Wall");
            return false;
        }
        // Two windows may meet at a corner; the corner tests need a door on at least one side.
        if (!IsDoor(*other) && !IsDoor(opening))
            continue;
        const COrnelUnit corner = InDrawing(cornerDistance);
        // The previous wall meets this one at its start, so only an opening whose left lies within
        // the separation is concerned, the exact distance included.
        if (!previous.IsEmpty() && SameWall(*other, previous) && CompareLengths(X, corner) <= 0)
        {
            const CXMLItem* before = FindItemByAttribute(walls, L"Id", previous);
            if (startFlag && before)
            {
                // On the previous wall the shared corner is at the far end. With a length of 4 m
                // and a separation of 0.3 m the limit is 3.7 m: a stored opening that ends at 3.8
                // m conflicts, one that ends at exactly 3.7 m does not.
                const COrnelUnit limit =
                    InDrawing(Drawing(*before, L"Length") - cornerDistance);
                if (CompareLengths(InDrawing(os), limit) > 0 ||
                    CompareLengths(InDrawing(oe), limit) > 0)
                {
                    message = WizardText(L"ID_PREVWALL",
                                         L"No se puede colocar este elemento en esa posicion "
                                         L"porque coincide con un elemento del muro anterior");
                    return false;
                }
            }
        }
        else if (!next.IsEmpty() && SameWall(*other, next) &&
                 CompareLengths(R, InDrawing(L.GetDrawingValue() - cornerDistance)) >= 0 &&
                 endFlag)
        {
            // The next wall begins at the shared corner, so its openings are measured from 0. On a
            // wall of 4 m, a new opening ending at 3.8 m conflicts with a stored one that starts
            // at 0.2 m when the separation is 0.3 m.
            if (CompareLengths(InDrawing(os), corner) < 0 || CompareLengths(InDrawing(oe), corner) < 0)
            {
                message = WizardText(L"ID_NEXTWALL",
                                     L"No se puede colocar este elemento en esa posicion "
                                     L"porque coincide con un elemento del muro siguiente");
                return false;
            }
        }
    }
    return true;
}
