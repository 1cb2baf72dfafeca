/*
 * Keeps the values that describe a font and notifies the changed event when a setter or CopyFrom
 * changes them. CFont uses that event to mark its native font as stale, so a store without a
 * notification would leave the old font in use. Null names count as empty throughout, in
 * comparing, storing and hashing.
 */
#include "Vela/Graphics/CFontDescription.h"

#include <cmath>
#include <cstring>

namespace Vela::Graphics
{
namespace
{
char const* NameOf(char const* name)
{
    return name != nullptr ? name : "";
}
}

// The changed event is not copied: subscribers stay with the original, and the copy starts without
// them.
CFontDescription::CFontDescription(CFontDescription const& other)
    : m_Name(other.m_Name)
    , m_Width(other.m_Width)
    , m_Height(other.m_Height)
    , m_Quality(other.m_Quality)
    , m_Weight(other.m_Weight)
    , m_Italic(other.m_Italic)
    , m_Underline(other.m_Underline)
    , m_StrikeOut(other.m_StrikeOut)
    , m_Angle(other.m_Angle)
{
}

CFontDescription::CFontDescription(IFontDescription const& other)
{
    CopyFrom(other);
}

template <typename Value>
void CFontDescription::Set(Value& stored, Value value)
{
    if (value == stored)
        return;
    stored = value;
    // Notified after the store, so that a listener reads the new value.
    m_ChangedEvent.Notify();
}

void CFontDescription::SetName(char const* name)
{
    if (std::strcmp(NameOf(name), m_Name.GetString()) == 0)
        return;
    m_Name = NameOf(name);
    m_ChangedEvent.Notify();
}

void CFontDescription::SetWidth(int width)
{
    Set(m_Width, width);
}

void CFontDescription::SetHeight(int height)
{
    Set(m_Height, height);
}

void CFontDescription::SetQuality(int quality)
{
    Set(m_Quality, quality);
}

void CFontDescription::SetWeight(int weight)
{
    Set(m_Weight, weight);
}

void CFontDescription::SetItalic(bool italic)
{
    Set(m_Italic, italic);
}

void CFontDescription::SetUnderline(bool underline)
{
    Set(m_Underline, underline);
}

void CFontDescription::SetStrikeOut(bool strikeOut)
{
    Set(m_StrikeOut, strikeOut);
}

void CFontDescription::SetAngle(float angle)
{
    // Both comparisons are false for a NaN as well, so it is refused like an unchanged angle.
    if (!(angle < m_Angle) && !(angle > m_Angle))
        return;
    m_Angle = angle;
    m_ChangedEvent.Notify();
}

void CFontDescription::CopyFrom(IFontDescription const& other)
{
    // All nine fields: the four the manager's key leaves out (underline, strike-out, quality,
    // width) change the text as much as the others.
    bool const same = IsSameFont(*this, other) && m_Width == other.GetWidth() && m_Quality == other.GetQuality() &&
                      m_Underline == other.IsUnderline() && m_StrikeOut == other.IsStrikeOut();
    if (same)
        return;
    // Another description could hold a NaN angle, which would never match as a key.
    if (!std::isnan(other.GetAngle()))
        m_Angle = other.GetAngle();
    m_Name = NameOf(other.GetName());
    m_Height = other.GetHeight();
    m_Italic = other.IsItalic();
    m_Quality = other.GetQuality();
    m_StrikeOut = other.IsStrikeOut();
    m_Underline = other.IsUnderline();
    m_Weight = other.GetWeight();
    m_Width = other.GetWidth();
    // One notification after the last field, so listeners never see a half-copied description.
    m_ChangedEvent.Notify();
}

bool IsSameFont(IFontDescription const& first, IFontDescription const& second)
{
    return std::strcmp(NameOf(first.GetName()), NameOf(second.GetName())) == 0 &&
           first.GetAngle() == second.GetAngle() && first.GetHeight() == second.GetHeight() &&
           first.GetWeight() == second.GetWeight() && first.IsItalic() == second.IsItalic();
}

std::uint64_t HashFontName(char const* name)
{
    // For example "AB" gives 5 × 65 + 66 = 391. Bytes from 0x80 up count as negative on every
    // platform, and the sum wraps modulo 2^64. Names that IsSameFont finds equal hash alike.
    std::uint64_t hash = 0;
    for (char const* byte = NameOf(name); *byte != '\0'; ++byte)
        hash = 5 * hash + static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(*byte)));
    return hash;
}
}
