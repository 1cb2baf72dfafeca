/*
 * Turns groups of element attributes into descriptions, formatters, curve operations and
 * identifier pairs. ParseParamInfo is the longest path: it decodes type and range, has
 * ParseNameAndComment fill the texts, then either hands an enumeration string to the derived class
 * through AddEnumerationString or has ParseValueToText set up a formatter. ReadLinkEnds and
 * ReadConnectionEnds differ just in the words they pass to ReadEnds. Problems go through
 * LogMessage, which does nothing without a log, so results must not depend on one being set.
 */
#include "Vela/AppEngine/CElementAttributeDecoders.h"

#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ISkinModelExposure.h"
#include "Vela/AppEngine/ParamAttributeDecoders.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/CCharStringTokenizer.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/Math/TFunctionsOperation.h"

#include <algorithm>
#include <cstring>

namespace Vela::AppEngine
{
namespace
{
// Lets an absent attribute go where a text is required. The result is the caller's own pointer,
// not a copy, so it lives no longer than the attribute it came from.
char const* TextOrEmpty(char const* text)
{
    return text != nullptr ? text : "";
}
}

// The parser and the references are kept as pointers although they arrive as references:
// SetReferences can point the latter at another exposure later.
CElementAttributeDecoders::CElementAttributeDecoders(Core::IMessageLog* log, CSkinParser& parser,
                                                     ISkinModelExposure& references)
    : m_Log(log)
    , m_Parser(&parser)
    , m_References(&references)
{
}

bool CElementAttributeDecoders::ParseParamInfo(DataModel::Objects::IParamInfo& description,
                                               Containers::IConstNamedAttributes const& attributes, char const* prefix)
{
    using Containers::GetAttributeAsDouble;
    std::string const typeName = Prefixed(prefix, "type");
    std::string const maxName = Prefixed(prefix, "max");
    int const type = ParseParamType(attributes, typeName.c_str());
    description.SetType(type);
    if (type == DataModel::Objects::kParamTypeBoolean)
    {
        // These are starting values: the reads below fall back on them, so a boolean with its own
        // "min" or "max" still gets what the element says.
        description.SetMin(0.0);
        description.SetMax(1.0);
    }
    // Remembered apart from the value, so that the enumeration check below warns about a maximum
    // the element gave and not about one the description already had.
    bool const hasMax = attributes.GetValue(maxName.c_str()) != nullptr;
    // The description's present value is the fallback here and for the minimum and the default, so
    // an absent attribute leaves it as it was.
    description.SetMax(GetAttributeAsDouble(attributes, maxName.c_str(), description.GetMax()));
    description.SetMin(GetAttributeAsDouble(attributes, Prefixed(prefix, "min").c_str(), description.GetMin()));
    description.SetDefault(
        GetAttributeAsDouble(attributes, Prefixed(prefix, "default").c_str(), description.GetDefault()));
    description.SetUnit(TextOrEmpty(attributes.GetValue(Prefixed(prefix, "unit").c_str())));
    bool ok = ParseNameAndComment(description, attributes, prefix);

    char const* const items = attributes.GetValue(Prefixed(prefix, "enum_values").c_str());
    if (items != nullptr && Containers::AttributeEquals(attributes, typeName.c_str(), "enumeration"))
    {
        // A trailing ";" names one more, empty, item.
        auto const separators = static_cast<double>(std::count(items, items + std::strlen(items), ';'));
        // The list "Low;Mid;High" has 2 separators and so 3 values. With min 0 and max 2 the range
        // agrees; with max 3 the difference is 3, not 2, and the warning is logged.
        if (hasMax && description.GetMax() - description.GetMin() != separators)
            LogMessage(Core::IMessageLog::kWarning,
                       "the number of values in the enumeration list is different from specified min/max range");
        // The list wins over a given maximum: three items from a minimum of 1 give a maximum of 3.
        description.SetMax(description.GetMin() + separators);
        auto string = std::make_unique<DataModel::Objects::CParamTextEnumValueBuilderString>(description);
        string->GetWritableInfo().SetName("Enum Values");
        string->SetValue(items);
        // An "id" of "mode" gives "mode.enum_values" without a prefix and "modex_.enum_values"
        // with "x_", so the axes of one element do not collide.
        std::string const identifier = TextOrEmpty(attributes.GetValue("id")) + Prefixed(prefix, ".enum_values");
        // The call stands left of the && so that the string is filed whatever ok holds by then.
        ok = AddEnumerationString(identifier.c_str(), std::move(string)) && ok;
    }
    else
    {
        // The formatter's attributes are read without the prefix, so the axes of a curve or
        // surface that are not enumerations share one "value_format", "content" and so on.
        auto converter = std::make_unique<DataModel::Objects::CParamValueToText>("%.1f", false, "{value}");
        ParseValueToText(*converter, attributes);
        // Ownership passes to the description with the released pointer.
        description.SetValueToText(converter.release(), true);
    }
    return ok;
}

bool CElementAttributeDecoders::ParseNameAndComment(DataModel::IObjectInfo& description,
                                                    Containers::IConstNamedAttributes const& attributes,
                                                    char const* prefix) const
{
    description.SetName(TextOrEmpty(attributes.GetValue(Prefixed(prefix, "name").c_str())));
    description.SetComment(TextOrEmpty(attributes.GetValue(Prefixed(prefix, "comment").c_str())));
    return true;
}

bool CElementAttributeDecoders::ParseValueToText(DataModel::Objects::CParamValueToText& converter,
                                                 Containers::IConstNamedAttributes const& attributes) const
{
    if (char const* const valueFormat = attributes.GetValue("value_format"))
    {
        // The text becomes part of a printf format: it may hold flags, a width and a precision
        // only, never a conversion of its own.
        std::string const format = std::string("%") + valueFormat + "f";
        // The text ".2" makes "%.2f". A "%" inside the text is refused before the format is
        // checked, because it would start a second conversion: "d%" would make "%d%f".
        if (std::strchr(valueFormat, '%') == nullptr &&
            DataModel::Objects::CParamValueToText::IsValidNumberFormat(format.c_str()))
            converter.SetNumberFormat(format.c_str());
        else
            LogMessage(Core::IMessageLog::kWarning,
                       std::string(GetPosition()) + ", '" + valueFormat + "' : Invalid value format. Using default.");
    }
    if (char const* const content = attributes.GetValue("content"))
        converter.SetTemplate(content);
    // Read once because it drives two settings: trailing zeros are removed and a space is put
    // before the metric prefix.
    bool const dropTrailingZeros = Containers::AttributeEquals(attributes, "drop_trailing_zeros", "true");
    converter.SetUseMetricPrefix(Containers::AttributeEquals(attributes, "value_suffix", "true"));
    converter.SetRemoveTrailingZeros(dropTrailingZeros);
    converter.SetSignificantDigits(Containers::GetAttributeAsInt(attributes, "significant_digits", -1));
    converter.SetSpaceBeforePrefix(dropTrailingZeros);
    return true;
}

DataModel::Objects::AggregationFunction CElementAttributeDecoders::ParseAggregateOperation(
    Containers::IConstNamedAttributes const& attributes)
{
    return DataModel::Objects::FindAggregationFunction(attributes.GetValue("mux_function"));
}

std::unique_ptr<Math::TNFunctionsAggregate<Math::IFunction>> CElementAttributeDecoders::ParseMuxFunction(
    Containers::IConstNamedAttributes const& attributes)
{
    using namespace Math;
    // Reads the same attribute as ParseAggregateOperation, but a name that is absent or unknown
    // gives null here instead of a default, so the caller has to check the result.
    char const* const name = attributes.GetValue("mux_function");
    if (name == nullptr)
        return nullptr;
    if (std::strcmp(name, "+") == 0)
        return std::make_unique<TFunctionsOperation<&FunctionsLibrary::Sum>>();
    if (std::strcmp(name, "-") == 0)
        return std::make_unique<TFunctionsOperation<&FunctionsLibrary::Difference>>();
    if (std::strcmp(name, "/") == 0)
        return std::make_unique<TFunctionsOperation<&FunctionsLibrary::Division>>();
    if (std::strcmp(name, "*") == 0)
        return std::make_unique<TFunctionsOperation<&FunctionsLibrary::Product>>();
    return nullptr;
}

bool CElementAttributeDecoders::ReadLinkEnds(Containers::IConstNamedAttributes const& attributes,
                                             Core::CCharString& from, Core::CCharString& to) const
{
    return ReadEnds(attributes, "from", "to", "link", from, to);
}

bool CElementAttributeDecoders::ReadConnectionEnds(Containers::IConstNamedAttributes const& attributes,
                                                   Core::CCharString& id1, Core::CCharString& id2) const
{
    return ReadEnds(attributes, "id1", "id2", "connection", id1, id2);
}

void CElementAttributeDecoders::ReferenceIdList(char const* list)
{
    if (list == nullptr || *list == '\0')
        return;
    Core::CCharString const text(list);
    Core::CCharStringTokenizer part(text, ';');
    // For "a;;b" the empty middle part is referenced as well as "a" and "b".
    for (part.First(); !part.IsEnd(); part.Next())
        m_References->AddReference(part.GetString());
}

void CElementAttributeDecoders::LogMessage(unsigned type, std::string const& text) const
{
    if (m_Log != nullptr)
        m_Log->AddMessage(type, text.c_str(), 0);
}

char const* CElementAttributeDecoders::GetPosition() const
{
    // Borrowed from the parser, so the callers here copy it into a string at once.
    return m_Parser->GetCurrentPosition();
}

bool CElementAttributeDecoders::ReadEnds(Containers::IConstNamedAttributes const& attributes, char const* firstName,
                                         char const* secondName, char const* what, Core::CCharString& first,
                                         Core::CCharString& second) const
{
    // Both outputs are written before the check, so after a false the caller still holds whichever
    // end was given.
    first = TextOrEmpty(attributes.GetValue(firstName));
    second = TextOrEmpty(attributes.GetValue(secondName));
    if (first.GetLength() > 0 && second.GetLength() > 0)
        return true;
    // An empty text counts as missing. A link with "from" set and "to" empty reports "invalid
    // link, missing to attribute."
    char const* const missing = second.GetLength() > 0 ? firstName : secondName;
    LogMessage(Core::IMessageLog::kError,
               std::string(GetPosition()) + ": invalid " + what + ", missing " + missing + " attribute.");
    return false;
}
}
