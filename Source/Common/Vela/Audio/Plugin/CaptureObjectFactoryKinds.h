/*
 * Gives short names to the factory templates for four kinds of value, so that users need not
 * repeat the argument lists. Each kind is one fixed triple: the type that a value is handed in as,
 * the read-only info interface and the concrete info class. The same triple goes into four
 * templates: a plain factory, a reference-counted one, and a plural form of each. The aliases
 * create no new types. The extern declarations at the end cover the two single factories and pair
 * with the definitions in the source file, so a new kind needs its aliases, its extern
 * declarations and its definitions together.
 */
#pragma once

#include "Vela/Audio/Plugin/TConstMTCaptureObjectFactories.h"
#include "Vela/Audio/Plugin/TMTCaptureObjectFactory.h"
#include "Vela/Audio/Plugin/TMTRefCountCaptureObjectFactories.h"
#include "Vela/Audio/Plugin/TMTRefCountCaptureObjectFactory.h"
#include "Vela/DataModel/Objects/CCurveInfo.h"
#include "Vela/DataModel/Objects/CCustomPropertyInfo.h"
#include "Vela/DataModel/Objects/CStringInfo.h"
#include "Vela/DataModel/Objects/CSurfaceInfo.h"
#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IFunction.h"

// The four kinds of non-numeric values that cross threads between a filter and the rest of the
// plug-in, named once and compiled once in CaptureObjectFactoryKinds.cpp.
namespace Vela::Audio::Plugin
{
using CMTCurveFactory = TMTCaptureObjectFactory<Math::IFunction const&, DataModel::Objects::IConstCurveInfo,
                                                DataModel::Objects::CCurveInfo>;
using CMTSurfaceFactory = TMTCaptureObjectFactory<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo,
                                                  DataModel::Objects::CSurfaceInfo>;
using CMTStringFactory =
    TMTCaptureObjectFactory<char const*, DataModel::Objects::IConstStringInfo, DataModel::Objects::CStringInfo>;
using CMTCustomPropertyFactory =
    TMTCaptureObjectFactory<DataModel::Objects::IDynamicPropertyValue const&,
                            DataModel::Objects::IConstCustomPropertyInfo, DataModel::Objects::CCustomPropertyInfo>;

using CConstMTCurveFactories =
    TConstMTCaptureObjectFactories<Math::IFunction const&, DataModel::Objects::IConstCurveInfo,
                                   DataModel::Objects::CCurveInfo>;
using CConstMTSurfaceFactories =
    TConstMTCaptureObjectFactories<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo,
                                   DataModel::Objects::CSurfaceInfo>;
using CConstMTStringFactories =
    TConstMTCaptureObjectFactories<char const*, DataModel::Objects::IConstStringInfo, DataModel::Objects::CStringInfo>;
using CConstMTCustomPropertyFactories = TConstMTCaptureObjectFactories<DataModel::Objects::IDynamicPropertyValue const&,
                                                                       DataModel::Objects::IConstCustomPropertyInfo,
                                                                       DataModel::Objects::CCustomPropertyInfo>;

using CMTRefCountCurveFactory =
    TMTRefCountCaptureObjectFactory<Math::IFunction const&, DataModel::Objects::IConstCurveInfo,
                                    DataModel::Objects::CCurveInfo>;
using CMTRefCountSurfaceFactory =
    TMTRefCountCaptureObjectFactory<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo,
                                    DataModel::Objects::CSurfaceInfo>;
using CMTRefCountStringFactory =
    TMTRefCountCaptureObjectFactory<char const*, DataModel::Objects::IConstStringInfo, DataModel::Objects::CStringInfo>;
using CMTRefCountCustomPropertyFactory =
    TMTRefCountCaptureObjectFactory<DataModel::Objects::IDynamicPropertyValue const&,
                                    DataModel::Objects::IConstCustomPropertyInfo,
                                    DataModel::Objects::CCustomPropertyInfo>;

using CMTRefCountCurveFactories =
    TMTRefCountCaptureObjectFactories<Math::IFunction const&, DataModel::Objects::IConstCurveInfo,
                                      DataModel::Objects::CCurveInfo>;
using CMTRefCountSurfaceFactories =
    TMTRefCountCaptureObjectFactories<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo,
                                      DataModel::Objects::CSurfaceInfo>;
using CMTRefCountStringFactories = TMTRefCountCaptureObjectFactories<char const*, DataModel::Objects::IConstStringInfo,
                                                                     DataModel::Objects::CStringInfo>;
using CMTRefCountCustomPropertyFactories =
    TMTRefCountCaptureObjectFactories<DataModel::Objects::IDynamicPropertyValue const&,
                                      DataModel::Objects::IConstCustomPropertyInfo,
                                      DataModel::Objects::CCustomPropertyInfo>;

// Stops the units that include this header from instantiating the factory's non-inline members
// themselves; they link to the copy in the source file instead. The arguments must match the alias
// to the letter, const and reference included: Math::IFunction without "const&" would be another
// specialisation, which this line does not cover and which each using unit would compile again.
extern template class TMTCaptureObjectFactory<Math::IFunction const&, DataModel::Objects::IConstCurveInfo,
                                              DataModel::Objects::CCurveInfo>;
// The same template as for curves, but with IBinaryFunction as the source, so the two factories
// are unrelated types and cannot stand in for each other.
extern template class TMTCaptureObjectFactory<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo,
                                              DataModel::Objects::CSurfaceInfo>;
// The one kind handed in as a pointer rather than a reference, so its source type admits null
// where the others do not.
extern template class TMTCaptureObjectFactory<char const*, DataModel::Objects::IConstStringInfo,
                                              DataModel::Objects::CStringInfo>;
// DataModel and Math are looked up outwards from Vela::Audio::Plugin and found in Vela. A
// namespace of either name inside Vela::Audio would hide them and break these declarations.
extern template class TMTCaptureObjectFactory<DataModel::Objects::IDynamicPropertyValue const&,
                                              DataModel::Objects::IConstCustomPropertyInfo,
                                              DataModel::Objects::CCustomPropertyInfo>;

// The reference-counted factory is a template of its own, so the declarations above do not reach
// it. The plural templates have no extern declaration, so a unit that uses one instantiates it
// itself.
extern template class TMTRefCountCaptureObjectFactory<Math::IFunction const&, DataModel::Objects::IConstCurveInfo,
                                                      DataModel::Objects::CCurveInfo>;
extern template class TMTRefCountCaptureObjectFactory<
    Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo, DataModel::Objects::CSurfaceInfo>;
// The triple is the one CMTStringFactory uses; a change to a kind's info class has to be made in
// every alias and declaration of that kind, and in the source file.
extern template class TMTRefCountCaptureObjectFactory<char const*, DataModel::Objects::IConstStringInfo,
                                                      DataModel::Objects::CStringInfo>;
extern template class TMTRefCountCaptureObjectFactory<DataModel::Objects::IDynamicPropertyValue const&,
                                                      DataModel::Objects::IConstCustomPropertyInfo,
                                                      DataModel::Objects::CCustomPropertyInfo>;
}
