#include "Vela/Layout/CLayoutOptions.h"

#include <cmath>

namespace Vela::Layout
{
CLayoutOptions::CLayoutOptions(CLayoutOptions const& other)
    : m_HAlign(other.m_HAlign)
    , m_VAlign(other.m_VAlign)
    , m_HPosition(other.m_HPosition)
    , m_VPosition(other.m_VPosition)
    , m_HPositionSet(other.m_HPositionSet)
    , m_VPositionSet(other.m_VPositionSet)
    , m_RelativeWidth(other.m_RelativeWidth)
    , m_RelativeHeight(other.m_RelativeHeight)
    , m_Flex(other.m_Flex)
{
}

void CLayoutOptions::SetVAlign(int vAlign)
{
    if (vAlign == m_VAlign)
        return;
    m_VAlign = vAlign;
    m_ChangedEvent.Notify();
}

void CLayoutOptions::SetHAlign(int hAlign)
{
    if (hAlign == m_HAlign)
        return;
    m_HAlign = hAlign;
    m_ChangedEvent.Notify();
}

void CLayoutOptions::SetHPosition(int position)
{
    SetPosition(m_HPosition, m_HPositionSet, position);
}

void CLayoutOptions::SetVPosition(int position)
{
    SetPosition(m_VPosition, m_VPositionSet, position);
}

void CLayoutOptions::SetRelativeWidth(float width)
{
    SetRatio(m_RelativeWidth, width);
}

void CLayoutOptions::SetRelativeHeight(float height)
{
    SetRatio(m_RelativeHeight, height);
}

void CLayoutOptions::SetFlex(float flex)
{
    SetRatio(m_Flex, flex);
}

void CLayoutOptions::SetPosition(int& stored, bool& set, int position)
{
    if (position == stored && set)
        return;
    stored = position;
    set = true;
    m_ChangedEvent.Notify();
}

void CLayoutOptions::SetRatio(float& stored, float value)
{
    // NaN compares unequal to everything, so it would otherwise notify on every call.
    if (std::isnan(value) || std::isnan(stored) || value == stored)
        return;
    stored = value;
    m_ChangedEvent.Notify();
}
}
