#pragma once

#include "Vela/AppEngine/IParsedTemplate.h"
#include "Vela/Serialization/ISerializable.h"

#include <memory>

namespace Vela::AppEngine
{
// The templates recorded during a parse, by name; storable with other state.
class IParsedTemplatesMap : public Vela::Serialization::ISerializable
{
public:
    // Null for a null or unknown name.
    virtual IParsedTemplate* GetTemplate(char const* name) const = 0;
    // Removes the template and hands it to the caller; null for a null or unknown name.
    virtual std::unique_ptr<IParsedTemplate> DetachTemplate(char const* name) = 0;
};
}
