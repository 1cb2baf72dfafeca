#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/Containers/ValueVector.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TEqualOperatorCopier.h"
#include "Vela/Core/TNCDynamicVector.h"

// Growable arrays of framework strings, for the filter frame's lists of string values, and
// the value vector that shows such an array as a list of texts. They are the foundation's
// vector templates, named once here and compiled once in StringVectors.cpp.
namespace Vela::Audio::DSP
{
// Keeps its strings across a reallocation (assigned one by one).
using CStringVector = Vela::Core::TDynamicVector<Vela::Core::CCharString, Vela::Core::CStepGrowthStrategy,
                                                 Vela::Core::TEqualOperatorCopier>;
// Starts over with unset strings whenever it reallocates.
using CNCStringVector = Vela::Core::TNCDynamicVector<Vela::Core::CCharString, Vela::Core::CStepGrowthStrategy>;
// Texts by index; a string never set reads as the empty text.
using CStringValueVector = Vela::Containers::ValueVector<char const*, Vela::Core::CCharString>;
}

extern template class Vela::Core::TNCDynamicVector<Vela::Core::CCharString, Vela::Core::CStepGrowthStrategy>;
extern template class Vela::Core::TDynamicVector<Vela::Core::CCharString, Vela::Core::CStepGrowthStrategy,
                                                 Vela::Core::TEqualOperatorCopier>;
extern template class Vela::Containers::ValueVector<char const*, Vela::Core::CCharString>;
