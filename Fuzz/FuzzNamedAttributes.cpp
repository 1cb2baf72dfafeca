// A named-attributes table (a skin definition's or template's attributes as the skin cache
// keeps them) read from an XML document: whatever it reads writes back into a document that
// reads into the same table.
#include "FuzzTargets.h"

#include "FuzzSupport.h"

#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Serialization/CNamedAttributesDeSerializer.h"
#include "Vela/Serialization/CNamedAttributesSerializer.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace Fuzz
{
namespace
{
using CPairs = std::map<std::string, std::string>;

// Copies the table into an ordered map, so that two tables compare by name and value whatever
// order their iterators give.
CPairs PairsOf(Vela::Containers::IConstNamedAttributes const& table)
{
    CPairs pairs;
    std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> const names(table.CreateNamesIterator());
    for (names->First(); !names->IsEnd(); names->Next())
    {
        char const* const value = table.GetValue(names->GetValue());
        // Checked before the assignment below, since making a std::string from a null pointer is
        // undefined.
        Require(value != nullptr, "every name of a table has a value");
        pairs[names->GetValue()] = value;
    }
    // A name that the iterator gave twice would fill one map entry: three names with one repeated
    // make a size of 2 against a count of 3.
    Require(pairs.size() == static_cast<std::size_t>(table.GetCount()), "a table counts its names once each");
    return pairs;
}

// The table in a new document's text.
std::string Printed(Vela::Containers::IConstNamedAttributes const& table)
{
    Vela::Serialization::CXmlDataObject document("Attributes");
    Require(Vela::Serialization::CNamedAttributesSerializer(table).SerializeTo(document),
            "a table read writes into a document");
    return PrintedText(document);
}
}

void FuzzNamedAttributes(std::uint8_t const* data, std::size_t size)
{
    // The length is passed on as a 32-bit integer; a larger size would change in the cast below,
    // so such input is skipped.
    if (size > std::size_t(std::numeric_limits<std::int32_t>::max()))
        return;
    Vela::Serialization::CXmlDataObject document("Attributes");
    if (!document.ParseText(reinterpret_cast<char const*>(data), static_cast<std::int32_t>(size)))
        return;
    Vela::Containers::CNamedAttributes table;
    // Gives the first read a table that already holds an entry, unlike the empty one of the second
    // read.
    table.SetValue("before", "a value the read replaces");
    // Input that does not parse or read is an accepted outcome and ends the run; from here on a
    // failure aborts.
    if (!Vela::Serialization::CNamedAttributesDeSerializer(table).DeSerializeFrom(document))
        return;

    std::string const printed = Printed(table);
    Vela::Serialization::CXmlDataObject again("Attributes");
    Require(again.ParseText(printed.c_str(), static_cast<std::int32_t>(printed.size())), "a printed table parses");
    Vela::Containers::CNamedAttributes reread;
    Require(Vela::Serialization::CNamedAttributesDeSerializer(reread).DeSerializeFrom(again), "a printed table reads");
    // PairsOf also checks the count and the values of both tables on the way.
    Require(PairsOf(reread) == PairsOf(table), "a table read writes back and reads the same");
}
}
