#pragma once

namespace Vela::AppEngine
{
// A template's content being emitted, stopped where the template places the content
// of the element that named it; its owner continues it when that element closes.
class IParsedTemplateInstance
{
public:
    // Emits the rest of the content; true when the instance has finished.
    virtual bool Continue() = 0;
    virtual ~IParsedTemplateInstance() = default;
};
}
