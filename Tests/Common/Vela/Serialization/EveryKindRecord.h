#pragma once

#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

// A record with one value of every kind a data stream keeps, a nested record among them, for
// the data objects' round trips; each object's test picks the values its format must keep.
namespace Vela::Serialization::Testing
{
// The string value as text: "<absent>" without one, "<null>" for a null string.
inline std::string ReadText(IReadDataStream const& object, char const* name)
{
    char* text = nullptr;
    if (!object.ReadString(name, text))
        return "<absent>";
    std::unique_ptr<char[]> const owned(text);
    return text != nullptr ? text : "<null>";
}

struct CEveryKind
{
    std::int32_t m_Shape = 0;
    float m_Rate = 0.0f;
    double m_Gain = 0.0;
    char const* m_Mode = "";
    // A null string as well, which not every format keeps.
    bool m_WithNull = false;
};

inline void FillWithEveryKind(IWriteDataStream& object, CEveryKind const& values)
{
    unsigned char const bytes[] = {0, 1, 254};
    CMemDataObject nested;
    nested.WriteDouble("Depth", 0.75);
    object.WriteBool("Bypass", true);
    object.WriteInt("Shape", values.m_Shape);
    object.WriteFloat("Rate", values.m_Rate);
    object.WriteDouble("Gain", values.m_Gain);
    object.WriteString("Mode", values.m_Mode);
    if (values.m_WithNull)
        object.WriteString("Nothing", nullptr);
    object.WriteBinary("Blob", bytes, 3);
    object.WriteBinary("EmptyBlob", bytes, 0);
    object.WriteObject("Nested", nested);
}

inline void ExpectEveryKind(IReadDataStream const& object, CEveryKind const& values)
{
    bool b = false;
    std::int32_t i = 0;
    float f = 0.0f;
    double d = 0.0;
    EXPECT_TRUE(object.ReadBool("Bypass", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(object.ReadInt("Shape", i));
    EXPECT_EQ(values.m_Shape, i);
    EXPECT_TRUE(object.ReadFloat("Rate", f));
    EXPECT_EQ(values.m_Rate, f);
    EXPECT_TRUE(object.ReadDouble("Gain", d));
    EXPECT_EQ(values.m_Gain, d);
    EXPECT_EQ(values.m_Mode, ReadText(object, "Mode"));
    if (values.m_WithNull)
    {
        EXPECT_EQ("<null>", ReadText(object, "Nothing"));
    }
    unsigned char* data = nullptr;
    std::int32_t count = 0;
    ASSERT_TRUE(object.ReadBinary("Blob", data, count));
    std::unique_ptr<unsigned char[]> const owned(data);
    ASSERT_EQ(3, count);
    EXPECT_EQ(254, data[2]);
    unsigned char* empty = nullptr;
    EXPECT_TRUE(object.ReadBinary("EmptyBlob", empty, count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, empty);
    CMemDataObject nested;
    ASSERT_TRUE(object.ReadObject("Nested", nested));
    EXPECT_TRUE(nested.ReadDouble("Depth", d));
    EXPECT_EQ(0.75, d);
}
}
