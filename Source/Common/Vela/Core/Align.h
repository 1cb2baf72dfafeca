#pragma once

namespace Vela::Core::Align
{
// Alignments travel as plain int (skins and published properties hand them over as numbers);
// a value outside these is taken by the layout as "no alignment".
enum EHAlign : int
{
    kHAlignLeft = 0,
    kHAlignCenter = 1,
    kHAlignRight = 2
};

enum EVAlign : int
{
    kVAlignTop = 0,
    kVAlignCenter = 1,
    kVAlignBottom = 2
};
}
