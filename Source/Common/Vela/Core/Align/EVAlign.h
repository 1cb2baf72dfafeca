#pragma once

namespace Vela::Core::Align
{
// Where a text or a picture sits down its box. Stored as an int: a value outside the
// three counts as Center wherever an alignment is applied.
enum class EVAlign : int
{
    Top = 0,
    Center = 1,
    Bottom = 2,
};
}
