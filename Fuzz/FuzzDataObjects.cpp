// Base64 texts (the binary values of every XML document) and memory data objects read from
// outside documents: Base64 decodes what it encodes, and a memory data object read from a
// document writes a document that reads into the same object.
#include "FuzzTargets.h"

#include "FuzzSupport.h"

#include "Vela/Serialization/Base64.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace Fuzz
{
namespace
{
std::string Decoded(char const* text, bool& decoded)
{
    std::int32_t count = 0;
    std::unique_ptr<unsigned char[]> const bytes(Vela::Serialization::Base64Decode(text, count));
    decoded = bytes != nullptr;
    Require(count >= 0, "a decoded count is never negative");
    return decoded ? std::string(reinterpret_cast<char const*>(bytes.get()), static_cast<std::size_t>(count)) : "";
}

std::string Encoded(std::string const& bytes)
{
    std::unique_ptr<char[]> const text(Vela::Serialization::Base64Encode(
        reinterpret_cast<unsigned char const*>(bytes.data()), static_cast<std::int32_t>(bytes.size())));
    Require(text != nullptr, "any bytes encode");
    Require(std::strlen(text.get()) % 4 == 0, "an encoded text is whole groups of four");
    return text.get();
}

void CheckBase64(std::uint8_t const* data, std::size_t size)
{
    std::string const bytes(reinterpret_cast<char const*>(data), size);
    bool decoded = false;
    Require(Decoded(Encoded(bytes).c_str(), decoded) == bytes && decoded, "encoded bytes decode to themselves");

    // Characters outside the alphabet decode to zero bits: the bytes, not the text, come back.
    std::string const text = AsText(data, size);
    std::string const fromText = Decoded(text.c_str(), decoded);
    if (decoded)
    {
        bool again = false;
        Require(Decoded(Encoded(fromText).c_str(), again) == fromText && again,
                "decoded bytes encode and decode the same");
    }
}

std::string Printed(Vela::Serialization::CMemDataObject const& object)
{
    Vela::Serialization::CXmlDataObject document("Data");
    Require(object.WriteContentTo(document), "a memory data object read writes into a document");
    return PrintedText(document);
}

void CheckMemDataObject(std::uint8_t const* data, std::size_t size)
{
    Vela::Serialization::CXmlDataObject document("Data");
    if (!document.ParseText(reinterpret_cast<char const*>(data), static_cast<std::int32_t>(size)))
        return;
    Vela::Serialization::CMemDataObject object;
    object.WriteString("before", "a value the read replaces");
    if (!object.ReadContentFrom(document))
        return;
    std::string const printed = Printed(object);

    Vela::Serialization::CXmlDataObject again("Data");
    Require(again.ParseText(printed.c_str(), static_cast<std::int32_t>(printed.size())), "a printed object parses");
    Vela::Serialization::CMemDataObject reread;
    Require(reread.ReadContentFrom(again), "a printed object reads");
    Require(reread.GetCount() == object.GetCount(), "a printed object reads as many values");
    Require(Printed(reread) == printed, "a memory data object read writes back and reads the same");
}
}

void FuzzDataObjects(std::uint8_t const* data, std::size_t size)
{
    // Base64's counts and the documents' lengths are 32-bit.
    if (size > std::size_t(std::numeric_limits<std::int32_t>::max()) / 2)
        return;
    CheckBase64(data, size);
    CheckMemDataObject(data, size);
}
}
