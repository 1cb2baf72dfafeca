#pragma once

namespace Vela::GUI
{
// A resource shared under a name through the resources manager, which releases it when it
// clears; what releasing means is the resource's own affair.
// Thread: GUI.
class INamedResource
{
public:
    virtual void Release() = 0;

protected:
    ~INamedResource() = default;
};
}
