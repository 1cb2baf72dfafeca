#include "Vela/Serialization/CTypeDeSerializerTester.h"

#include "Vela/Serialization/IReadDataStream.h"

namespace Vela::Serialization
{
bool CTypeDeSerializerTester::DeSerializeFrom(IReadDataStream const& stream)
{
    m_incremental = stream.IsIncremental();
    m_tested = true;
    if (!m_incremental)
        return true;
    bool isNull = false;
    m_nullFound = stream.ReadBool("isNull", isNull);
    m_nullValue = m_nullFound && isNull;
    char* type = nullptr;
    m_typeFound = stream.ReadString("type", type);
    delete[] type;
    return true;
}
}
