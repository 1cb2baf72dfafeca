#pragma once

#include "Vela/Core/Align/EHAlign.h"
#include "Vela/Core/Align/EVAlign.h"

namespace Vela::Graphics
{
// How a text sits in its rectangle: one line or several, word breaks, and the alignments.
// A plain record, copied by value; text drawers keep one each.
struct CTextFormat
{
    // Bits of m_Flags; the others carry nothing.
    static unsigned char constexpr kSingleLine = 1;
    static unsigned char constexpr kWordBreak = 2;

    bool IsSingleLine() const { return (m_Flags & kSingleLine) != 0; }

    unsigned char m_Flags = kSingleLine;
    Core::Align::EVAlign m_VAlign = Core::Align::EVAlign::Top;
    Core::Align::EHAlign m_HAlign = Core::Align::EHAlign::Left;
};
}
