#pragma once

#include "Vela/AppEngine/IParserElementHandler.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/Containers/INamedAttributes.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vela::Testing
{
// An attribute set holding the pairs.
inline Vela::Containers::CNamedAttributes Attributes(std::vector<std::pair<char const*, char const*>> const& pairs)
{
    Vela::Containers::CNamedAttributes attributes;
    for (auto const& [name, value] : pairs)
        attributes.SetValue(name, value);
    return attributes;
}

// An element's opening as one text: the tag, then " name=value" for each attribute in
// name order ("KNOB size=32").
inline std::string DescribeElement(char const* tag, Vela::Containers::IConstNamedAttributes const& attributes)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> const names(attributes.CreateNamesIterator());
    std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> const values(attributes.CreateValuesIterator());
    for (names->First(), values->First(); !names->IsEnd(); names->Next(), values->Next())
        pairs.emplace_back(names->GetValue(), values->GetValue());
    std::sort(pairs.begin(), pairs.end());
    std::string text(tag);
    for (auto const& [name, value] : pairs)
        text += " " + name + "=" + value;
    return text;
}

// Collects the elements it is handed: DescribeElement for an opening, "/" and the tag
// for a closing.
class CRecordingElementHandler : public Vela::AppEngine::IParserElementHandler
{
public:
    bool OpenElement(char const* tag, Vela::Containers::INamedAttributes& attributes) override
    {
        events.push_back(DescribeElement(tag, attributes));
        return true;
    }

    bool CloseElement(char const* tag) override
    {
        events.push_back(std::string("/") + tag);
        return true;
    }

    std::vector<std::string> events;
};
}
