#pragma once

#include "Vela/AppEngine/SkinUI/ICustomWidget.h"
#include "Vela/Core/Containers/INamedAttributes.h"

#include <memory>

namespace Vela::AppEngine
{
// Makes the widgets of one custom widget tag that code adds to the skin language; registered
// with the skin UI factory under the tag's name.
// Thread: the one that loads the skin.
class ICustomWidgetFactory
{
public:
    // For the registering code's own use: the skin engine never calls it. Returns the previous
    // log.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    // A new widget for an element of the tag, or null, which fails the element.
    virtual std::unique_ptr<ICustomWidget> CreateWidget(Containers::IConstNamedAttributes const& attributes) const = 0;
    virtual ~ICustomWidgetFactory() = default;
};
}
