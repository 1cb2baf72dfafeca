#pragma once

#include "Vela/Math/IFunction.h"

#include <vector>

// A function of x with a fixed value that counts its living instances and may log its
// evaluations, so that a test sees what a holder deleted and in which order it evaluated.
// Its class is not registered: it is never stored.
class CFakeFunction final : public virtual Vela::Math::IFunction
{
public:
    explicit CFakeFunction(double value, std::vector<double>* log = nullptr)
        : m_Value(value)
        , m_Log(log)
    {
        ++s_Living;
    }
    CFakeFunction(CFakeFunction const& other)
        : m_Value(other.m_Value)
        , m_Log(other.m_Log)
    {
        ++s_Living;
    }
    ~CFakeFunction() override { --s_Living; }

    bool SerializeTo(Vela::Serialization::IWriteDataStream&) const override { return true; }
    char const* GetClassGUID() const override { return "{5E0C2A91-7B3D-4F68-9A1E-C4D8B2F6E037}"; }
    double Evaluate(double) const override
    {
        if (m_Log != nullptr)
            m_Log->push_back(m_Value);
        return m_Value;
    }
    Vela::Math::IFunction* Clone() const override { return new CFakeFunction(*this); }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const&) override { return true; }

    static inline int s_Living = 0;

private:
    double m_Value;
    std::vector<double>* m_Log;
};
