#include "ui/GridText.h"

#include <cstring>
#include <memory>
#include <stdexcept>

namespace
{
// Blocks grow in steps of this many characters: a text a little longer than the last reuses
// the block.
constexpr std::uint32_t kBlockStep = 8;
} // namespace

CGridText::~CGridText()
{
    if (m_bOutside)
        delete[] Block().chars;
}

CGridText::SBlock CGridText::Block() const
{
    SBlock block;
    std::memcpy(&block, m_room.block, sizeof block);
    return block;
}

void CGridText::SetBlock(const SBlock& block)
{
    std::memcpy(m_room.block, &block, sizeof block);
}

void CGridText::Assign(std::wstring_view text)
{
    if (text.size() >= (std::size_t{1} << 31))
        throw std::length_error("grid text too long");
    const auto length = static_cast<std::uint32_t>(text.size());
    if (!m_bOutside && length <= kInside)
    {
        std::memmove(m_room.inside, text.data(), length * sizeof(wchar_t));
        m_nLength = length;
        return;
    }
    SBlock block = m_bOutside ? Block() : SBlock{nullptr, 0};
    if (length > block.capacity)
    {
        // The text may be a view of this one: copied before the old block goes.
        const std::uint32_t capacity = (length + kBlockStep - 1) / kBlockStep * kBlockStep;
        std::unique_ptr<wchar_t[]> chars(new wchar_t[capacity]);
        std::memcpy(chars.get(), text.data(), length * sizeof(wchar_t));
        delete[] block.chars;
        block = {chars.release(), capacity};
        SetBlock(block);
        m_bOutside = 1;
    }
    else
        std::memmove(block.chars, text.data(), length * sizeof(wchar_t));
    m_nLength = length;
}
