#pragma once

#include "Vela/Core/IDirty.h"

namespace Vela::Core
{
// A plain dirty flag, clear when made; it announces nothing. Final, so that a list of them
// held by value reads and clears its flags without a call through the interface.
class CDirty final : public IDirty
{
public:
    explicit CDirty(bool dirty = false)
        : m_Dirty(dirty)
    {
    }

    bool IsDirty() const override { return m_Dirty; }

    void ClearDirty() override { m_Dirty = false; }

    void SetDirty() override { m_Dirty = true; }

private:
    bool m_Dirty;
};
}
