/*
 * Registers both counted shapes under the shape interface while static variables are initialized,
 * so records can name them by class identifier.
 */
#include "CountedShapes.h"

#include "Vela/Runtime/CObjectsFactory.h"

namespace Vela::Serialization::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
[[maybe_unused]] bool const roundRegistered =
    Runtime::RegisterClass<CRound, ICountedShape>(kRoundClass, kShapeInterface);
[[maybe_unused]] bool const boxRegistered = Runtime::RegisterClass<CBox, ICountedShape>(kBoxClass, kShapeInterface);
}
}
}
