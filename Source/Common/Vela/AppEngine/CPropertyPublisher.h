#pragma once

#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/Core/Containers/INamedAttributes.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Vela::AppEngine
{
// How a published property describes itself. Texts are ";"-separated value texts for the
// values from the first value on; a number format is written inside "{value}" without metric
// prefixes; with neither the description keeps its own "%.2f" format.
struct CPropertyDescription
{
    // Null: the published name.
    char const* label = nullptr;
    int type = DataModel::Objects::kParamTypeReal;
    double min = 0.0;
    double max = 0.0;
    char const* texts = nullptr;
    char const* numberFormat = nullptr;
    // Null: the property's value at publication.
    std::optional<double> fixedDefault;
    // The value that the first text names.
    int firstValue = 0;
};

// The publication rule of one element: a property is published as a parameter of the skin
// model, named by the element's "id", a dot and the property's name, only when the "id" is
// not empty and the skin refers to that name (or to it followed by ".info", ".default",
// ".min" or ".max"). The model owns what is published.
// Thread: the one that builds the skin; no lock.
class CPropertyPublisher
{
public:
    // The model and the exposure are borrowed; the attributes are read at once.
    CPropertyPublisher(ISkinModel& model, ISkinModelExposure const& exposure,
                       Containers::IConstNamedAttributes const& attributes);
    // For an object named in code rather than by an element ("window").
    CPropertyPublisher(ISkinModel& model, ISkinModelExposure const& exposure, char const* identifier);

    bool HasIdentifier() const { return !m_Identifier.empty(); }

    // Makes a Wrapper (a property wrapper class) from the arguments when the property's name
    // is referenced, describes it and adds it to the model as a writable or a read-only
    // parameter, by what the wrapper is. True when the name is not referenced or the model took
    // it; false when the model refused it (it still destroys the wrapper).
    template <class Wrapper, class... Arguments>
    bool Publish(char const* namePart, CPropertyDescription const& description, Arguments&&... arguments) const
    {
        std::string const name = GetName(namePart);
        int const flags = GetFlags(name);
        if (flags == 0)
            return true;
        auto wrapper = std::make_unique<Wrapper>(std::forward<Arguments>(arguments)...);
        Describe(wrapper->GetWritableInfo(), name, description, wrapper->GetValue());
        if constexpr (std::is_base_of_v<ModelObjects::CParamWrapper, Wrapper>)
            return m_Model->AddParamWrapper(name.c_str(), wrapper.release(), flags, true);
        else
            return m_Model->AddConstParamWrapper(name.c_str(), wrapper.release(), flags, true);
    }

private:
    std::string GetName(char const* namePart) const;
    // 0 without an "id".
    int GetFlags(std::string const& name) const;
    // Prepares the description as a fresh real parameter and copies it into the wrapper's.
    static void Describe(DataModel::Objects::CParamInfo& info, std::string const& name,
                         CPropertyDescription const& description, double current);

    ISkinModel* m_Model;
    ISkinModelExposure const* m_Exposure;
    std::string m_Identifier;
};
}
