// CGridText: the text of a grid cell. Most of a grid's texts are short (numbers, measures,
// codes, sides): those lie inside the text object itself, in the cell, with no block of their
// own; a longer text has a block, which it keeps for the texts written after it (a grid filled
// again writes its cells' texts over the last fill's and allocates nothing). Reading a cell of
// a grid of thousands of rows then touches the cell alone, not the cell and a block somewhere
// else. The object takes 28 bytes at 4-byte alignment, so a cell with it fits one cache line.
#pragma once

#include "CString.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class VLCR_PLATFORM_API CGridText
{
public:
    // The most characters held inside.
    static constexpr std::size_t kInside = 6;

    CGridText() = default;
    CGridText(const CGridText& other) { Assign(other.View()); }
    CGridText& operator=(const CGridText& other)
    {
        if (this != &other)
            Assign(other.View());
        return *this;
    }
    ~CGridText();

    // Writes text over the text held, in its block when it has one and text fits there.
    // Texts hold fewer than 2^31 characters.
    void Assign(std::wstring_view text);
    CGridText& operator=(std::wstring_view text)
    {
        Assign(text);
        return *this;
    }
    // An empty text; a block is kept for the next text.
    void Empty() { m_nLength = 0; }

    bool IsEmpty() const { return m_nLength == 0; }
    int GetLength() const { return static_cast<int>(m_nLength); }
    // The characters (not zero-terminated), valid until the text changes.
    std::wstring_view View() const { return {Chars(), m_nLength}; }
    CString Text() const { return CString(View()); }

    friend bool operator==(const CGridText& text, std::wstring_view other)
    {
        return text.View() == other;
    }
    friend bool operator==(const CGridText& text, const wchar_t* other)
    {
        return text.View() == std::wstring_view(other ? other : L"");
    }

private:
    // The block's address and size in characters, while m_bOutside.
    struct SBlock
    {
        wchar_t* chars;
        std::uint32_t capacity;
    };
    const wchar_t* Chars() const { return m_bOutside ? Block().chars : m_room.inside; }
    // Read and written bytewise: the room is 4-byte aligned, so that the object packs into the
    // cell beside the cell's 4-byte fields.
    SBlock Block() const;
    void SetBlock(const SBlock& block);

    std::uint32_t m_nLength : 31 = 0;
    std::uint32_t m_bOutside : 1 = 0;
    union URoom
    {
        wchar_t inside[kInside];
        unsigned char block[sizeof(SBlock)];
    } m_room{};
};

static_assert(sizeof(CGridText) <= 28 && alignof(CGridText) == 4);
