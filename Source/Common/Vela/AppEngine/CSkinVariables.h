#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/Containers/CNamedAttributes.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vela::Core
{
class IMessageLog;
}

namespace Vela::AppEngine
{
// The variables of one skin parse, which attribute values refer to as $name$: those its
// client gives, the system's, and those of VARIABLE and LOCAL_VARIABLE elements; also
// the numbers that elements give as formulas. Owned by the skin parser, which logs
// through it. A formula's value is kept, by its text, until ForgetFormulas: a skin's build
// reads its file twice (a pre-parse, then the build proper), and deep formulas by the ten
// thousand took seconds to parse again.
// Thread: as the parser, one thread at a time.
class CSkinVariables
{
public:
    // The log is not owned and may be null.
    explicit CSkinVariables(Vela::Core::IMessageLog* log);

    // Defines or overwrites a variable; a null value gives "".
    void Set(char const* name, char const* value);
    void SetSystemVariables();
    // Forgets every variable, the system's too; the formulas' values stay.
    void Clear();
    // Forgets the formulas' values.
    void ForgetFormulas() { m_FormulaValues.clear(); }
    // Replaces every $name$ reference to a variable in the attribute values.
    void Substitute(Vela::Containers::INamedAttributes& attributes) const;

    // VARIABLE: "id" takes "value", or the value of the constant formula "formula".
    // False, with an error, when "id" is missing or empty or the formula is invalid.
    bool SetFromElement(Vela::Containers::IConstNamedAttributes const& attributes);
    // LOCAL_VARIABLE: as VARIABLE; a variable it creates lives until the element at
    // ownerDepth closes (DropLocalVariables).
    bool SetLocalFromElement(Vela::Containers::IConstNamedAttributes const& attributes, int ownerDepth);
    // Removes the local variables of elements deeper than depth.
    void DropLocalVariables(int depth);

    // The integer an attribute holds: absent reads as "" and gives 0; a decimal integer
    // (leading white space and a sign allowed, nothing after it); otherwise a constant
    // formula, truncated toward zero. False, with value 0 and the error "Line <line>:'<text>'
    // is an invalid formula.", for anything else and for numbers beyond 32 bits.
    bool ReadIntegerAttribute(Vela::Containers::IConstNamedAttributes const& attributes, char const* name, int line,
                              int& value) const;

private:
    struct CLocalVariable
    {
        int depth = 0;
        Vela::Core::CCharString name;
    };

    void LogMessage(unsigned type, char const* text) const;
    // The value of the constant formula; false for a text that is none.
    bool EvaluateFormula(char const* text, double& value) const;

    Vela::Core::IMessageLog* m_Log;
    Vela::Containers::CNamedAttributes m_Variables;
    std::vector<CLocalVariable> m_LocalVariables;
    // Each formula read, by its text: its value, or none when the text is no formula.
    mutable std::unordered_map<std::string, std::optional<double>> m_FormulaValues;
};
}
