/*
 * Builds the published name of a property, looks up how the skin refers to it and fills in the
 * description of the parameter. The name controls the rest: without an identifier it is empty, an
 * empty name has flags 0, and Publish makes no wrapper for flags 0.
 */
#include "Vela/AppEngine/CPropertyPublisher.h"

#include "Vela/DataModel/Objects/CEnumToText.h"
#include "Vela/DataModel/Objects/CParamValueToText.h"

namespace Vela::AppEngine
{
CPropertyPublisher::CPropertyPublisher(ISkinModel& model, ISkinModelExposure const& exposure,
                                       Containers::IConstNamedAttributes const& attributes)
    : m_Model(&model)
    , m_Exposure(&exposure)
{
    if (char const* const identifier = attributes.GetValue("id"))
        m_Identifier = identifier;
}

CPropertyPublisher::CPropertyPublisher(ISkinModel& model, ISkinModelExposure const& exposure, char const* identifier)
    : m_Model(&model)
    , m_Exposure(&exposure)
    , m_Identifier(identifier != nullptr ? identifier : "")
{
}

std::string CPropertyPublisher::GetName(char const* namePart) const
{
    if (!HasIdentifier())
        return std::string();
    // Name parts are written with or without their leading dot.
    return m_Identifier + (namePart[0] == '.' ? "" : ".") + namePart;
}

int CPropertyPublisher::GetFlags(std::string const& name) const
{
    return name.empty() ? 0 : m_Exposure->GetParamReferenceFlags(name.c_str());
}

void CPropertyPublisher::Describe(DataModel::Objects::CParamInfo& info, std::string const& name,
                                  CPropertyDescription const& description, double current)
{
    DataModel::Objects::CParamInfo prepared;
    prepared.SetName(description.label != nullptr ? description.label : name.c_str());
    prepared.SetUnit("");
    prepared.SetComment("");
    prepared.SetMin(description.min);
    prepared.SetMax(description.max);
    // Value texts win over a number format when both are given. With texts "Off;On" and a first
    // value of 1, 1 reads "Off" and 2 reads "On".
    if (description.texts != nullptr)
        prepared.SetValueToText(new DataModel::Objects::CEnumToText(description.texts, description.firstValue), true);
    else if (description.numberFormat != nullptr)
        prepared.SetValueToText(new DataModel::Objects::CParamValueToText(description.numberFormat, false, "{value}"),
                                true);
    // A fixed default of 0 counts as given, because the optional is empty only when none was set.
    prepared.SetDefault(description.fixedDefault.value_or(current));
    prepared.SetType(description.type);
    info.CopyFrom(prepared);
}
}
