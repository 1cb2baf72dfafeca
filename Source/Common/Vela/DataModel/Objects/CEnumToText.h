#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TEqualOperatorCopier.h"
#include "Vela/DataModel/Objects/IParamValueToText.h"

namespace Vela::DataModel::Objects
{
// The names of an enumeration parameter, given as one ";"-separated list ("Sine;Triangle",
// "Off;On"); the first name stands for the first value, the next for one more, and so on.
// Thread: one thread at a time.
class CEnumToText : public virtual IParamValueToText
{
public:
    // The items are the texts between ";" characters, empty ones included and nothing
    // trimmed; an empty or null list gives no items.
    CEnumToText(char const* items, int firstValue);
    CEnumToText(CEnumToText const& other);
    CEnumToText& operator=(CEnumToText const&) = delete;

    // Replaces every item and the first value.
    void SetItems(char const* items, int firstValue);
    int GetItemCount() const;
    // Null outside [0, count).
    char const* GetItem(int index) const;
    int GetFirstValue() const;

    // The item at trunc(value + 0.5) - first value, or "Out Of Bounds" when there is none
    // there (NaN and the infinities included).
    void ValueToText(double value, char*& text) const override;
    // An item's exact (case-sensitive) name, else an integer as typed (no range check).
    bool TextToValue(char const* text, double& value) const override;
    IParamValueToText* Clone() const override;

private:
    using CItems = Core::TDynamicVector<Core::CCharString, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>;

    CItems m_Items;
    int m_FirstValue;
};
}
