#pragma once

namespace Vela::Core::Align
{
// Where a text or a picture sits across its box. Stored as an int: a value outside the
// three counts as Center wherever an alignment is applied.
enum class EHAlign : int
{
    Left = 0,
    Center = 1,
    Right = 2,
};
}
