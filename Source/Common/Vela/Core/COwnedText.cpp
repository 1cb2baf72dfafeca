/*
 * Makes and replaces heap copies of texts; the CopyOf that measures its text passes null through,
 * so a missing text stays missing when copied.
 */
#include "Vela/Core/COwnedText.h"

#include <cstring>
#include <utility>

namespace Vela::Core
{
namespace
{
std::unique_ptr<char[]> CopyOf(char const* characters, std::size_t count)
{
    std::unique_ptr<char[]> copy(new char[count + 1]);
    // With a count of 0 the source may be null, which memcpy does not permit even for zero bytes.
    if (count > 0)
        std::memcpy(copy.get(), characters, count);
    copy[count] = '\0';
    return copy;
}

std::unique_ptr<char[]> CopyOf(char const* text)
{
    return text != nullptr ? CopyOf(text, std::strlen(text)) : nullptr;
}
}

COwnedText::COwnedText(char const* text)
    : m_Text(CopyOf(text))
{
}

COwnedText::COwnedText(char const* characters, int count)
    : m_Text(CopyOf(characters, count > 0 ? static_cast<std::size_t>(count) : 0))
{
}

COwnedText::COwnedText(std::unique_ptr<char[]> text) noexcept
    : m_Text(std::move(text))
{
}

COwnedText::COwnedText(COwnedText const& other)
    : m_Text(CopyOf(other.Get()))
{
}

COwnedText& COwnedText::operator=(COwnedText const& other)
{
    Replace(other.Get());
    return *this;
}

void COwnedText::Replace(char const* text)
{
    // If the allocation throws, the assignment never happens and the old text stays.
    m_Text = CopyOf(text);
}
}
