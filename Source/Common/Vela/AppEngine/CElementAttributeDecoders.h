#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/Containers/INamedAttributes.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/DataModel/Objects/AggregationFunctions.h"
#include "Vela/DataModel/Objects/CParamTextEnumValueBuilderString.h"
#include "Vela/DataModel/Objects/CParamValueToText.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/Math/IFunction.h"
#include "Vela/Math/TNFunctionsAggregate.h"

#include <memory>
#include <string>

namespace Vela::AppEngine
{
class CSkinParser;
class ISkinModelExposure;

// The readers of the attribute groups that model elements share (a parameter's description
// and formatter, names and comments, link and connection ends, mux functions, identifier
// lists), offered by the skin model factory to its element handlers and to the skin UI
// builder. Messages go to the log, led by the element the parser is at.
// Thread: the one that runs the parse; no lock.
class CElementAttributeDecoders
{
public:
    virtual ~CElementAttributeDecoders() = default;

    // Fills the description from prefix + "type", "max", "min", "default" (in that order),
    // "unit", "name", "comment" and "enum_values" (prefix null or "", "x_", "y_", "z_"). An
    // enumeration (type text "enumeration" with "enum_values") gets one more value than its
    // list has ";" above its minimum and its names from a string filed under "id" + prefix +
    // ".enum_values"; any other description an owned "%.1f" formatter that ParseValueToText
    // reads. False when the enumeration string was refused. The element must have an "id".
    bool ParseParamInfo(DataModel::Objects::IParamInfo& description,
                        Containers::IConstNamedAttributes const& attributes, char const* prefix);
    // Name and comment from prefix + "name" and prefix + "comment"; absent texts set "".
    // Always true.
    bool ParseNameAndComment(DataModel::IObjectInfo& description, Containers::IConstNamedAttributes const& attributes,
                             char const* prefix) const;
    // "value_format" (flags, width and precision placed between "%" and "f"; any other text is
    // refused with a warning and the format kept), "content", "value_suffix",
    // "drop_trailing_zeros" (also the space before the prefix) and "significant_digits".
    // Always true.
    bool ParseValueToText(DataModel::Objects::CParamValueToText& converter,
                          Containers::IConstNamedAttributes const& attributes) const;
    // The aggregation named by "mux_function"; the mean when absent or unknown.
    static DataModel::Objects::AggregationFunction ParseAggregateOperation(
        Containers::IConstNamedAttributes const& attributes);
    // A new empty curve operation for "mux_function" "+", "-", "/" or "*"; null otherwise.
    static std::unique_ptr<Math::TNFunctionsAggregate<Math::IFunction>> ParseMuxFunction(
        Containers::IConstNamedAttributes const& attributes);
    // "from" and "to" (empty when absent); false, with an error naming the missing one ("to"
    // when both are), unless both are set.
    bool ReadLinkEnds(Containers::IConstNamedAttributes const& attributes, Core::CCharString& from,
                      Core::CCharString& to) const;
    // "id1" and "id2", as ReadLinkEnds.
    bool ReadConnectionEnds(Containers::IConstNamedAttributes const& attributes, Core::CCharString& id1,
                            Core::CCharString& id2) const;
    // References every ";"-separated part of the text, empty parts included; nothing for a
    // null or empty text.
    void ReferenceIdList(char const* list);

    CElementAttributeDecoders(CElementAttributeDecoders const&) = delete;
    CElementAttributeDecoders& operator=(CElementAttributeDecoders const&) = delete;

protected:
    // Borrows the three; the log may be null.
    CElementAttributeDecoders(Core::IMessageLog* log, CSkinParser& parser, ISkinModelExposure& references);

    // Files a parameter's enumeration string in the model with reference flags 7; the model
    // owns it whatever the answer. False when the identifier is taken.
    virtual bool AddEnumerationString(char const* identifier,
                                      std::unique_ptr<DataModel::Objects::CParamTextEnumValueBuilderString> string) = 0;

    void LogMessage(unsigned type, std::string const& text) const;
    // The element the parser is at, which leads the messages about it.
    char const* GetPosition() const;
    Core::IMessageLog* GetMessageLog() const { return m_Log; }
    CSkinParser& GetParser() const { return *m_Parser; }
    ISkinModelExposure& GetReferences() const { return *m_References; }
    void SetReferences(ISkinModelExposure& references) { m_References = &references; }

private:
    bool ReadEnds(Containers::IConstNamedAttributes const& attributes, char const* firstName, char const* secondName,
                  char const* what, Core::CCharString& first, Core::CCharString& second) const;

    Core::IMessageLog* m_Log;
    CSkinParser* m_Parser;
    ISkinModelExposure* m_References;
};
}
