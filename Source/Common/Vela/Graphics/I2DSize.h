#pragma once

#include "Vela/Graphics/IConst2DSize.h"

namespace Vela::Graphics
{
// A size its owner may change.
// Thread: GUI.
class I2DSize : public IConst2DSize
{
public:
    virtual void SetSize(Core::C2DSize size) = 0;
};
}
