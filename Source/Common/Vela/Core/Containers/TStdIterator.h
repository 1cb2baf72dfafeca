#pragma once

#include "Vela/Core/Containers/IIterator.h"
#include "Vela/Core/Containers/TStdConstIterator.h"

namespace Vela::Containers
{
// An IIterator over a standard container that the walk does not own.
// Element: the interface handed out.
// List:    a standard container with forward iterators (std::list, std::map).
// Adapter: provides static Element& Get(typename List::value_type const&), the writable view
//          of a stored entry, so entries that point to their elements (maps of owners) qualify.
template <typename Element, class List, class Adapter>
class TStdIterator : public TStdConstIterator<Element, List, Adapter>, public IIterator<Element>
{
public:
    // Starts at the end, as after Reset.
    explicit TStdIterator(List const& list)
        : TStdConstIterator<Element, List, Adapter>(list)
    {
    }

    Element& Get() override { return Adapter::Get(this->GetEntry()); }
};
}
