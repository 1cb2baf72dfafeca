#pragma once

#include "Vela/DataModel/IProxyValueUpdate.h"

namespace Vela::DataModel
{
// A read-only capture object that republishes a source of the same kind.
// Source: the read-only capture-object interface it presents (a TIConstCaptureObject).
template <class Source>
class TIConstCaptureObjectProxy : public virtual Source, public virtual IProxyValueUpdate
{
};

// The writable proxy: edits pass through to the target.
// Writable: the writable interface of the same kind (a TICaptureObject whose read-only
// part is Source, so the proxy presents one Source).
template <class Source, class Writable>
class TICaptureObjectProxy : public virtual TIConstCaptureObjectProxy<Source>, public virtual Writable
{
};
}
