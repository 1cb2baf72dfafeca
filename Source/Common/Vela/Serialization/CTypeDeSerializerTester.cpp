/*
 * Probes an incremental record for "isNull" and "type" and remembers what it found for the
 * getters.
 */
#include "Vela/Serialization/CTypeDeSerializerTester.h"

#include "Vela/Serialization/IReadDataStream.h"

namespace Vela::Serialization
{
bool CTypeDeSerializerTester::DeSerializeFrom(IReadDataStream const& stream)
{
    m_Incremental = stream.IsIncremental();
    m_Tested = true;
    if (!m_Incremental)
        return true;
    bool isNull = false;
    m_NullFound = stream.ReadBool("isNull", isNull);
    m_NullValue = m_NullFound && isNull;
    char* type = nullptr;
    m_TypeFound = stream.ReadString("type", type);
    // Only the presence of the type counts; the text is freed at once, and without one the pointer
    // is still null.
    delete[] type;
    return true;
}
}
