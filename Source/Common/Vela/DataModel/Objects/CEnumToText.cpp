/*
 * Translates between a parameter's numbers and the names in a semicolon-separated list. SetItems
 * splits the list into m_Items, and an item's index plus m_FirstValue is the number it stands for.
 * ValueToText and TextToValue apply that relation in opposite directions, so both depend on the
 * two fields being replaced together.
 */
#include "Vela/DataModel/Objects/CEnumToText.h"

#include "Vela/Core/COwnedText.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/DataModel/Objects/ParseParamValueText.h"

#include <cmath>
#include <cstring>

namespace Vela::DataModel::Objects
{
namespace
{
constexpr char kOutOfBounds[] = "Out Of Bounds";
}

CEnumToText::CEnumToText(char const* items, int firstValue)
    : m_FirstValue(firstValue)
{
    SetItems(items, firstValue);
}

CEnumToText::CEnumToText(CEnumToText const& other)
    : IParamValueToText()
    , m_FirstValue(other.m_FirstValue)
{
    m_Items.SetCount(other.m_Items.GetCount(), true);
    for (int i = 0; i < other.m_Items.GetCount(); ++i)
        m_Items.GetData()[i] = other.m_Items.GetData()[i];
}

void CEnumToText::SetItems(char const* items, int firstValue)
{
    // Splits a copy: the list may be one of the items about to be replaced.
    Core::CCharString const list(items);
    m_FirstValue = firstValue;
    m_Items.SetCount(0, true);
    if (list.GetLength() == 0)
        return;
    char const* start = list.GetString();
    for (;;)
    {
        // For "Off;On" the first pass finds the separator and takes three characters; the second
        // finds none, takes "On" and returns. A trailing separator therefore leaves one last empty
        // item.
        char const* const end = std::strchr(start, ';');
        int const index = m_Items.GetCount();
        m_Items.SetCount(index + 1, false);
        Core::CCharString& item = m_Items.GetData()[index];
        // Append adds to what the slot holds, so the slot is emptied first.
        item.Clear(true);
        if (end == nullptr)
        {
            item.Append(start, false);
            return;
        }
        item.Append(start, static_cast<int>(end - start), false);
        start = end + 1;
    }
}

int CEnumToText::GetItemCount() const
{
    return m_Items.GetCount();
}

char const* CEnumToText::GetItem(int index) const
{
    if (index < 0 || index >= m_Items.GetCount())
        return nullptr;
    return m_Items.GetData()[index].GetString();
}

int CEnumToText::GetFirstValue() const
{
    return m_FirstValue;
}

void CEnumToText::ValueToText(double value, char*& text) const
{
    // Worked out in doubles: a NaN, an infinity or a huge value never meets an integer
    // conversion, and simply matches no item.
    double const index = std::trunc(value + 0.5) - static_cast<double>(m_FirstValue);
    // With first value 1 and three items, 2.4 becomes trunc(2.9) - 1 = 1, the second item. The
    // bounds are tested before the cast because converting an out-of-range double to int is
    // undefined.
    if (index >= 0.0 && index < static_cast<double>(m_Items.GetCount()))
        text = m_Items.GetData()[static_cast<int>(index)].Duplicate();
    else
        text = Core::COwnedText(kOutOfBounds).Release();
}

bool CEnumToText::TextToValue(char const* text, double& value) const
{
    if (text != nullptr)
    {
        for (int i = 0; i < m_Items.GetCount(); ++i)
        {
            // The first match wins, so a duplicated name gives the lower value.
            if (m_Items.GetData()[i] == text)
            {
                value = static_cast<double>(i) + static_cast<double>(m_FirstValue);
                return true;
            }
        }
    }
    // Null text and text that matches no item both end up here, so the parser's result decides
    // success.
    return ParseParamValueText(text, value, kParamTypeInteger);
}

IParamValueToText* CEnumToText::Clone() const
{
    return new CEnumToText(*this);
}
}
