#include "Vela/Audio/DSP/CLegacyPreset.h"

#include <cstring>

namespace Vela::Audio::DSP
{
namespace
{
char* CopyText(char const* text)
{
    if (text == nullptr)
        return nullptr;
    std::size_t const size = std::strlen(text) + 1;
    char* const copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}
}

CLegacyPreset::CLegacyPreset(int type, char const* name, char const* comment, int valueCount,
                             double const* values)
    : m_Type(type)
    , m_Name(CopyText(name))
    , m_Comment(CopyText(comment))
    , m_Values(valueCount, values)
{
}

CLegacyPreset::CLegacyPreset(CLegacyPreset const& other)
    : m_Type(other.m_Type)
    , m_Name(CopyText(other.m_Name))
    , m_Comment(CopyText(other.m_Comment))
    , m_Values(other.GetParamsValues())
{
}

CLegacyPreset::~CLegacyPreset()
{
    delete[] m_Name;
    delete[] m_Comment;
}
}
