/*
 * Keeps the variables of a parse as text in one map and works out the constant formulas that
 * define them or stand in integer attributes. Local variables share that map with the global ones;
 * a separate list of names and depths tells which to remove as elements close. Formulas go through
 * EvaluateFormula, which remembers failures as well as values. A formula's number is turned back
 * into text before it is stored, so substitution treats it like a plain value.
 */
#include "Vela/AppEngine/CSkinVariables.h"

#include "Vela/Core/Containers/VariableReplacement.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/Core/NumberText.h"
#include "Vela/Math/IConstant.h"
#include "Vela/SkinEngine/CConstantFormulaBuilder.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace Vela::AppEngine
{
namespace
{
constexpr char kId[] = "id";
constexpr char kValue[] = "value";
constexpr char kFormula[] = "formula";
constexpr char kOverride[] = "override";
constexpr char kTrue[] = "true";
constexpr char kReferenceDelimiter = '$';

// A whole number within 32 bits in decimal, anything else (infinities, larger numbers,
// fractions) through the general format; NaN as "nan" whatever its sign bit.
Vela::Core::CCharString FormulaValueToText(double const value)
{
    Vela::Core::CCharString text;
    if (std::isnan(value))
    {
        text = "nan";
        return text;
    }
    // The range test comes first because casting a double outside the range of int is undefined.
    // 3.0 becomes "3" and minus zero becomes "0", while 0.1 takes the general format below and
    // becomes "0.10000000000000000555".
    if (value >= INT32_MIN && value <= INT32_MAX && value == std::trunc(value))
    {
        Vela::Core::IntegerToText(static_cast<int>(value), text, false);
        return text;
    }
    // Twenty significant digits with sign, point, leading zeros and exponent stay well below 64
    // characters. If formatting fails, the text stays empty.
    char buffer[64];
    if (Vela::Core::NumberText::Format(buffer, sizeof buffer, "%.20g", value) > 0)
        text = buffer;
    return text;
}

// "<prefix>'<text>' is an invalid formula."
Vela::Core::CCharString InvalidFormulaMessage(char const* prefix, char const* text)
{
    Vela::Core::CCharString message(prefix);
    message.Append("'", false);
    message.Append(text, false);
    message.Append("' is an invalid formula.", false);
    return message;
}
}

CSkinVariables::CSkinVariables(Vela::Core::IMessageLog* log)
    : m_Log(log)
{
}

void CSkinVariables::Set(char const* name, char const* value)
{
    m_Variables.SetValue(name, value);
}

void CSkinVariables::SetSystemVariables()
{
    Set("_SYSTEM_TYPE_", "Linux");
    // Tells the pointer width of this build, not that of the processor it runs on.
    Set("_PROCESSOR_ARCHITECTURE_", sizeof(void*) == 8 ? "x64" : "x86");
    // Linux has no Applications folder to name.
    Set("_PROGRAM_FILES_PATH_", nullptr);
    Set("_PROGRAM_FILES_PATH_X86_", nullptr);
    Set("_PROGRAM_FILES_PATH_X64_", nullptr);
}

void CSkinVariables::Clear()
{
    // Both go together: a leftover local entry would later remove a new variable of the same name.
    m_Variables.Clear();
    m_LocalVariables.clear();
}

void CSkinVariables::Substitute(Vela::Containers::INamedAttributes& attributes) const
{
    Vela::Containers::ReplaceVariablesInAttributes(m_Variables, attributes, kReferenceDelimiter);
}

bool CSkinVariables::SetFromElement(Vela::Containers::IConstNamedAttributes const& attributes)
{
    char const* const id = attributes.GetValue(kId);
    if (id == nullptr || id[0] == '\0')
    {
        LogMessage(Vela::Core::IMessageLog::kError, "mandatory id for VARIABLE attribute empty or missing");
        return false;
    }
    // Redefinition is allowed either way; override="true" merely silences the warning.
    if (m_Variables.GetValue(id) != nullptr &&
        !Vela::Core::CCharString::AreEqual(attributes.GetValue(kOverride), kTrue))
    {
        Vela::Core::CCharString message(id);
        message.Append(" variable already in use. New definition will overwrite previous one.", false);
        LogMessage(Vela::Core::IMessageLog::kWarning, message.GetString());
    }
    // A formula takes precedence, and "value" is then ignored.
    char const* const formula = attributes.GetValue(kFormula);
    if (formula == nullptr)
    {
        Set(id, attributes.GetValue(kValue));
        return true;
    }
    double value = 0.0;
    // On failure the variable is not touched, so an earlier definition stays in force.
    if (!EvaluateFormula(formula, value))
    {
        Vela::Core::CCharString prefix(id);
        prefix.Append(":", false);
        LogMessage(Vela::Core::IMessageLog::kError, InvalidFormulaMessage(prefix.GetString(), formula).GetString());
        return false;
    }
    Set(id, FormulaValueToText(value).GetString());
    return true;
}

bool CSkinVariables::SetLocalFromElement(Vela::Containers::IConstNamedAttributes const& attributes,
                                         int const ownerDepth)
{
    char const* const id = attributes.GetValue(kId);
    // Has to be read before SetFromElement, which creates the variable. A name that exists
    // already, even as a local of an outer element, gets no second entry: defined at depth 3 and
    // again at depth 5, it outlives the element at 5 and goes with the one at 3.
    bool const existed = id != nullptr && m_Variables.GetValue(id) != nullptr;
    bool const result = SetFromElement(attributes);
    // A local variable that overwrote a global one leaves the new value in place.
    if (!existed && id != nullptr && id[0] != '\0')
        m_LocalVariables.push_back({ownerDepth, id});
    return result;
}

void CSkinVariables::DropLocalVariables(int const depth)
{
    // Looks only at the end of the list, which relies on deeper entries coming after shallower
    // ones. With depths 2, 3 and 4 listed, a call with 2 removes 4, then 3, and stops.
    while (!m_LocalVariables.empty() && m_LocalVariables.back().depth > depth)
    {
        m_Variables.RemoveValue(m_LocalVariables.back().name.GetString());
        m_LocalVariables.pop_back();
    }
}

bool CSkinVariables::ReadIntegerAttribute(Vela::Containers::IConstNamedAttributes const& attributes, char const* name,
                                          int const line, int& value) const
{
    char const* const given = attributes.GetValue(name);
    char const* const text = given != nullptr ? given : "";
    value = 0;
    long number = 0;
    // The text counts as a decimal only if the parse used all of it: "12" does, "12+1" goes on to
    // the formula branch. An absent or empty attribute has length 0 and passes with 0. A long can
    // be wider than 32 bits, hence the range test; a decimal beyond it is an error and is not
    // tried as a formula.
    if (Vela::Core::NumberText::ParseLong(text, number, 10) == Vela::Core::CCharString::LengthOf(text))
    {
        if (number >= INT32_MIN && number <= INT32_MAX)
        {
            value = static_cast<int>(number);
            return true;
        }
    }
    else if (double formulaValue = 0.0; EvaluateFormula(text, formulaValue))
    {
        // NaN fails both comparisons.
        if (formulaValue >= INT32_MIN && formulaValue <= INT32_MAX)
        {
            // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2. The range was tested
            // before truncation, so 2147483647.5 is refused.
            value = static_cast<int>(formulaValue);
            return true;
        }
    }
    Vela::Core::CCharString prefix;
    prefix.Format("Line %d:", line);
    LogMessage(Vela::Core::IMessageLog::kError, InvalidFormulaMessage(prefix.GetString(), text).GetString());
    return false;
}

bool CSkinVariables::EvaluateFormula(char const* text, double& value) const
{
    // A new text is entered without a value first and filled in only if it parses. An invalid
    // formula thus stays as an empty entry and is not parsed again; its callers get false and 0.0.
    // This const method changes the mutable map, so even const calls must not run in parallel.
    auto [entry, added] = m_FormulaValues.try_emplace(text);
    if (added)
        if (std::unique_ptr<Vela::Math::IConstant> const constant = Vela::SkinEngine::BuildConstantFromFormula(text))
            entry->second = constant->GetValue();
    value = entry->second.value_or(0.0);
    return entry->second.has_value();
}

void CSkinVariables::LogMessage(unsigned type, char const* text) const
{
    if (m_Log != nullptr)
        m_Log->AddMessage(type, text, 0);
}
}
