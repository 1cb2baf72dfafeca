#pragma once

namespace Vela::AppEngine
{
// Makes the widgets of one custom widget tag that code adds to the skin language; registered
// with the skin UI factory under the tag's name. The skin engine builds no such widget yet:
// the UI factory refuses every registration.
// Thread: the one that loads the skin.
class ICustomWidgetFactory
{
public:
    virtual ~ICustomWidgetFactory() = default;
};
}
