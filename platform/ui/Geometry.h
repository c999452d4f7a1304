// Points, sizes and rectangles in pixels, with the members module code uses. A rectangle's right
// and bottom edges lie outside it, as the drawing calls count them.
#pragma once

#include <algorithm>

struct POINT
{
    int x = 0;
    int y = 0;
};
struct SIZE
{
    int cx = 0;
    int cy = 0;
};
struct RECT
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// CPoint, CSize and CRect add members but no data to their plain structs.
class CPoint : public POINT
{
public:
    CPoint() = default;
    CPoint(int px, int py) : POINT{px, py} {}
    void Offset(int dx, int dy) { x += dx, y += dy; }
    CPoint operator+(const CPoint& o) const { return {x + o.x, y + o.y}; }
    CPoint operator-(const CPoint& o) const { return {x - o.x, y - o.y}; }
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
};

class CSize : public SIZE
{
public:
    CSize() = default;
    CSize(int w, int h) : SIZE{w, h} {}
    bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
};

class CRect : public RECT
{
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    // Not explicit, so a plain RECT can be passed wherever a CRect is expected.
    CRect(const RECT& r) : RECT(r) {}
    // The point (10, 20) with the size 30 x 40 gives the edges 10, 20, 40, 60.
    CRect(CPoint topLeft, CSize size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy}
    {
    }

    // Negative when the edges are crossed; NormalizeRect puts them in order.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint BottomRight() const { return {right, bottom}; }
    // Integer division drops the half: edges 0 and 5 give 2.
    CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // Crossed edges count as empty too.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool PtInRect(CPoint p) const
    {
        // Left and top are inside, right and bottom are not, so a point on the edge shared by two
        // adjoining rectangles belongs to just one.
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
    // Each side moves, so dx = 2 makes the rectangle 4 wider.
    void InflateRect(int dx, int dy) { left -= dx, right += dx, top -= dy, bottom += dy; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    // The smallest rectangle holding both (an empty one counts for nothing).
    bool UnionRect(const CRect& a, const CRect& b)
    {
        // If both are empty, b is copied with its coordinates, and the result is false.
        if (a.IsRectEmpty())
            *this = b;
        else if (b.IsRectEmpty())
            *this = a;
        else
            SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom));
        return !IsRectEmpty();
    }
    bool IntersectRect(const CRect& a, const CRect& b)
    {
        // Spans 0 to 10 and 20 to 30 give left 20 and right 10, which is empty and reset to zeros
        // below. Rectangles that merely touch also count as not meeting.
        SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        if (IsRectEmpty())
            SetRectEmpty();
        return !IsRectEmpty();
    }
    bool operator==(const CRect& o) const
    {
        // Compares edges, so two empty rectangles at different places are not equal.
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
