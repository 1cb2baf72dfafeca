#pragma once

#include "CReadStreamView.h"

namespace Vela::Testing
{
// Reads a complete stream as if it held the differences of an undo step: every level answers
// IsIncremental with true, every value comes from the wrapped stream.
class CIncrementalView final : public CReadStreamView
{
public:
    using CReadStreamView::CReadStreamView;

    bool IsIncremental() const override { return true; }
    bool ReadObject(char const* name, Vela::Serialization::IDeSerialize& object) const override
    {
        CChildReader reader(object);
        return CReadStreamView::ReadObject(name, reader);
    }

private:
    // Hands the object its child stream seen as incremental too.
    class CChildReader final : public Vela::Serialization::IDeSerialize
    {
    public:
        explicit CChildReader(Vela::Serialization::IDeSerialize& object)
            : m_Object(object)
        {
        }
        bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override
        {
            CIncrementalView const child(stream);
            return m_Object.DeSerializeFrom(child);
        }

    private:
        Vela::Serialization::IDeSerialize& m_Object;
    };
};
}
