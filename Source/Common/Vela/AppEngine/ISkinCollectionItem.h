#pragma once

#include "Vela/Core/IDisconnect.h"

namespace Vela::AppEngine
{
// One item of a skin collection, built by the collection's item factory from the recorded
// content: a small model of its own, or a child skin. Disconnect lets go of everything the
// item published outside itself; the factory deletes it through the virtual destructor.
class ISkinCollectionItem : public virtual Core::IDisconnect
{
};
}
