#pragma once

namespace Vela::Core::Align
{
// Where a text or a picture sits down its box. Stored as an int: a value outside the
// three counts as Center where text is aligned, and puts a layout's child at coordinate 0.
enum class EVAlign : int
{
    Top = 0,
    Center = 1,
    Bottom = 2,
};
}
