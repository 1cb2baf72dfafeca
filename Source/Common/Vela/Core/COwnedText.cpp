#include "Vela/Core/COwnedText.h"

#include <cstring>

namespace Vela::Core
{
namespace
{
std::unique_ptr<char[]> CopyOf(char const* text)
{
    if (text == nullptr)
        return nullptr;
    std::size_t const size = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy(new char[size]);
    std::memcpy(copy.get(), text, size);
    return copy;
}
}

COwnedText::COwnedText(char const* text)
    : m_Text(CopyOf(text))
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
    m_Text = CopyOf(text);
}
}
