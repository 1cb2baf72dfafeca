/*
 * Substitutes variable values into one text, or into an attribute set by running the text version
 * on a copy of each value. The scan reads the unmodified source and builds the result apart from
 * it, so offsets stay valid while replacements change the length. Attributes are written only
 * after both iterators are gone.
 */
#include "Vela/Core/Containers/VariableReplacement.h"

#include <memory>
#include <utility>
#include <vector>

namespace Vela::Containers
{
bool ReplaceVariables(IConstNamedAttributes const& variables, Vela::Core::CCharString& text, char delimiter)
{
    int open = text.FindChar(delimiter);
    int const length = text.GetLength();
    if (open < 0 || open >= length)
        return false;
    Vela::Core::CCharString output;
    Vela::Core::CCharString name;
    int copiedUpTo = 0;
    bool replaced = false;
    for (;;)
    {
        int const close = text.FindChar(delimiter, open + 1);
        if (close < 0 || close >= length)
            break;
        name.AssignSubString(text, open + 1, close - 1, false);
        char const* const value = variables.GetValue(name.GetString());
        if (value != nullptr)
        {
            // After a replacement open sits one before copiedUpTo, as the closing delimiter is
            // reused. In "a$x$b$a$", replacing b leaves open at 5 and copiedUpTo at 6, so the next
            // match has no text between to copy; unguarded, the length would be -1.
            if (open > copiedUpTo)
                output.Append(text.GetString() + copiedUpTo, open - copiedUpTo, false);
            output.Append(value, false);
            replaced = true;
            copiedUpTo = close + 1;
        }
        open = close;
    }
    if (!replaced)
        return false;
    // The tail keeps unknown names and an unpaired last delimiter as written.
    output.Append(text.GetString() + copiedUpTo, length - copiedUpTo, false);
    text = output;
    return true;
}

bool ReplaceVariablesInAttributes(IConstNamedAttributes const& variables, INamedAttributes& attributes, char delimiter)
{
    // Changes are stored after the walk, so that no implementation of SetValue can
    // disturb the iterators.
    std::vector<std::pair<Vela::Core::CCharString, Vela::Core::CCharString>> changes;
    {
        std::unique_ptr<IConstValueIterator<char const*>> const names(attributes.CreateNamesIterator());
        std::unique_ptr<IConstValueIterator<char const*>> const values(attributes.CreateValuesIterator());
        if (names == nullptr || values == nullptr)
            return false;
        // Names and values are paired by position alone, so both iterators must walk in the same
        // order.
        for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
        {
            Vela::Core::CCharString value(values->GetValue());
            if (ReplaceVariables(variables, value, delimiter))
                changes.emplace_back(Vela::Core::CCharString(names->GetValue()), value);
        }
    }
    for (auto const& change : changes)
        attributes.SetValue(change.first.GetString(), change.second.GetString());
    return !changes.empty();
}
}
