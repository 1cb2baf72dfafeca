/*
 * Builds model objects from curve, formula and value parameter elements, over several passes. The
 * pre-parse handlers build a formula just to collect the names it refers to. The build handlers
 * then ask for an identifier's reference flags, skip the element with success when they are 0, and
 * otherwise create the object and file it in the model. Other objects are not looked up at that
 * point: link commands are queued that bind them by identifier later, so an element may refer to
 * one that comes after it. A handler returns false for a failure, not for a skipped element.
 */
#include "Vela/AppEngine/CFormulaElements.h"

#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ISkinModelExposure.h"
#include "Vela/AppEngine/TConnectByRefWithIdCommand.h"
#include "Vela/AppEngine/TConnectCommand.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CCaptureCurveValueParam.h"
#include "Vela/DataModel/Objects/CCaptureSurfaceValueParam.h"
#include "Vela/DataModel/Objects/TParametrizedCaptureObject.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/SkinEngine/TParametrizedFunctionFormulaBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace Vela::AppEngine
{
namespace
{
using Containers::IConstNamedAttributes;
using DataModel::Objects::CFormulaCurve;
using DataModel::Objects::CFormulaParam;
using DataModel::Objects::CFormulaSurface;

// An object's description, decoded in place: a parameter's from the element's own attributes,
// the axes of a curve or a surface from "x_", "y_" (and "z_"); false when one was not fully
// decoded.
bool Describe(CSkinModelFactory& factory, DataModel::Objects::IParamInfo& info, IConstNamedAttributes const& attributes)
{
    // The null prefix reads the plain names, "type", "min" and so on.
    return factory.ParseParamInfo(info, attributes, nullptr);
}

bool Describe(CSkinModelFactory& factory, DataModel::Objects::CCurveInfo& info, IConstNamedAttributes const& attributes)
{
    // The results are kept apart and joined at the end: a single && over the calls would leave the
    // y axis undecoded after a failure on x.
    bool const x = factory.ParseParamInfo(info.GetWritableXAxisInfo(), attributes, "x_");
    bool const y = factory.ParseParamInfo(info.GetWritableYAxisInfo(), attributes, "y_");
    return x && y;
}

bool Describe(CSkinModelFactory& factory, DataModel::Objects::CSurfaceInfo& info,
              IConstNamedAttributes const& attributes)
{
    // As for a curve, the three axes are decoded before their results are joined.
    bool const x = factory.ParseParamInfo(info.GetWritableXAxisInfo(), attributes, "x_");
    bool const y = factory.ParseParamInfo(info.GetWritableYAxisInfo(), attributes, "y_");
    bool const z = factory.ParseParamInfo(info.GetWritableZAxisInfo(), attributes, "z_");
    return x && y && z;
}

// What differs between the three formula elements: their words, how the formula is built,
// which reference flags decide and how the object is filed.
// The build pass names the variables as the element says, the pre-parse pass always with the
// defaults (a name given there is referenced like any free name).
template <class Object>
struct TFormulaElement;

// kGetFlags and kAdd are member pointers, which OnFormula applies to the references and the model.
// A new kind of formula needs a specialization with these same members.
template <>
struct TFormulaElement<CFormulaParam>
{
    static constexpr char const* kEmptyIdentifier = "Cannot create param, id field is empty.";
    static constexpr char const* kInvalidFormula = "Cannot create param, invalid formula.";
    static constexpr auto kGetFlags = &ISkinModelExposure::GetParamReferenceFlags;
    static constexpr auto kAdd = &ISkinModel::AddConstParamWrapper;

    // A parameter's formula has no variable of its own, so the flag that chooses between given and
    // default names has no effect here.
    static auto Build(IConstNamedAttributes const& attributes, bool)
    {
        return SkinEngine::BuildParametrizedConstantFromFormula(attributes.GetValue("formula"));
    }
};

template <>
struct TFormulaElement<CFormulaCurve>
{
    static constexpr char const* kEmptyIdentifier = "Cannot create curve, id field is empty.";
    static constexpr char const* kInvalidFormula = "Cannot create curve, invalid formula.";
    static constexpr auto kGetFlags = &ISkinModelExposure::GetCurveReferenceFlags;
    static constexpr auto kAdd = &ISkinModel::AddConstCurveWrapper;

    // For the formula "a*t" with "variable" set to "t", the build pass leaves "a" as the one free
    // name. The pre-parse pass takes "x" as the variable, so it finds both "a" and "t".
    static auto Build(IConstNamedAttributes const& attributes, bool named)
    {
        return SkinEngine::BuildParametrizedFunctionFromFormula(
            attributes.GetValue("formula"), named ? ReadAttributeText(attributes, "variable", "x") : "x");
    }
};

template <>
struct TFormulaElement<CFormulaSurface>
{
    static constexpr char const* kEmptyIdentifier = "Cannot create surface, id field is empty.";
    static constexpr char const* kInvalidFormula = "Cannot create surface, invalid formula.";
    static constexpr auto kGetFlags = &ISkinModelExposure::GetSurfaceReferenceFlags;
    static constexpr auto kAdd = &ISkinModel::AddConstSurfaceWrapper;

    // The two variables are named independently: an element that sets just "x_variable" keeps "y"
    // for the other.
    static auto Build(IConstNamedAttributes const& attributes, bool named)
    {
        return SkinEngine::BuildParametrizedBinaryFunctionFromFormula(
            attributes.GetValue("formula"), named ? ReadAttributeText(attributes, "x_variable", "x") : "x",
            named ? ReadAttributeText(attributes, "y_variable", "y") : "y");
    }
};

// Copies of the names a name list walks, in its order.
std::vector<std::string> ListNames(std::unique_ptr<Containers::IConstValueIterator<char const*>> const names)
{
    // Strings are copied so that the list stays valid after the walked names are gone.
    std::vector<std::string> list;
    for (names->First(); !names->IsEnd(); names->Next())
        list.emplace_back(names->GetValue());
    return list;
}

// Queues one binding command per name: the object of that kind named like it is bound to the
// formula's name in the link pass. Interface: the read-only interface of the names' kind.
template <class Interface, class Object>
void QueueBindings(CSkinModelFactory& factory, Object& object, std::vector<std::string> const& names)
{
    // The declared pointer type selects the ConnectParameter overload for this Interface; the bare
    // name would not tell the command which one to call.
    void (Object::*const connect)(char const*, Interface&) = &Object::ConnectParameter;
    for (std::string const& name : names)
        factory.AddLinkCommand(std::make_unique<TConnectByRefWithIdCommand<Object, Interface>>(
            factory.GetLookupDictionary(), object, connect, name.c_str()));
}
}

CFormulaElements::CFormulaElements(CSkinModelFactory& factory)
    : m_Factory(&factory)
{
}

void CFormulaElements::RegisterBuildHandlers()
{
    // "CURVE" and the two value parameters are registered in this pass alone, as they have no
    // formula text to search for names.
    Register("CURVE", &CFormulaElements::OnCurve);
    Register("FORMULA_PARAM", &CFormulaElements::OnFormula<CFormulaParam>);
    Register("FORMULA_CURVE", &CFormulaElements::OnFormula<CFormulaCurve>);
    Register("FORMULA_SURFACE", &CFormulaElements::OnFormula<CFormulaSurface>);
    Register("CURVE_VALUE_PARAM", &CFormulaElements::OnCurveValueParam);
    Register("SURFACE_VALUE_PARAM", &CFormulaElements::OnSurfaceValueParam);
}

void CFormulaElements::RegisterPreParseHandlers()
{
    Register("FORMULA_PARAM", &CFormulaElements::OnPreParseFormula<CFormulaParam>);
    Register("FORMULA_CURVE", &CFormulaElements::OnPreParseFormula<CFormulaCurve>);
    Register("FORMULA_SURFACE", &CFormulaElements::OnPreParseFormula<CFormulaSurface>);
}

bool CFormulaElements::OnCurve(IConstNamedAttributes const& attributes)
{
    char const* const identifier =
        ReadElementIdentifier(*m_Factory, attributes, "Cannot create curve, id field is empty.");
    if (identifier == nullptr)
        return false;
    int const flags = m_Factory->GetReferences().GetCurveReferenceFlags(identifier);
    // Nothing refers to the curve, so leaving it out counts as success.
    if (flags == 0)
        return true;
    auto* const curve = new DataModel::Objects::CCaptureCurve();
    bool const described = Describe(*m_Factory, curve->GetWritableInfo(), attributes);
    // Must follow Describe, which decodes the default used here: with "y_default" of 5 the curve
    // starts as the constant 5. Set earlier, it would take the default from before decoding.
    curve->SetValue(Math::CConstantFunction(curve->GetInfo().GetYAxisInfo().GetDefault()));
    bool const added = m_Factory->GetModel().AddCurve(identifier, curve, flags, true);
    m_Factory->RecordObjectFlags(identifier, attributes);
    // A curve whose axes were not fully decoded is still filed in the model; just the result tells
    // of it.
    return described && added;
}

// One body serves the three formula elements. Object selects the TFormulaElement specialization,
// which supplies the messages, the builder, the source of the flags and the way to file the
// object.
template <class Object>
bool CFormulaElements::OnFormula(IConstNamedAttributes const& attributes)
{
    using CElement = TFormulaElement<Object>;
    char const* const identifier = ReadElementIdentifier(*m_Factory, attributes, CElement::kEmptyIdentifier);
    if (identifier == nullptr)
        return false;
    // Built before the reference check, so that a broken formula is reported even where
    // nothing uses it.
    auto formula = CElement::Build(attributes, true);
    if (formula == nullptr)
    {
        LogElementError(*m_Factory, CElement::kInvalidFormula);
        return false;
    }
    // For a formula curve this calls GetCurveReferenceFlags(identifier).
    int const flags = (m_Factory->GetReferences().*CElement::kGetFlags)(identifier);
    if (flags == 0)
        return true;
    // The names are listed before the formula is moved into the object below; afterwards the local
    // pointer is null and cannot be asked.
    std::vector<std::string> const params = ListNames(formula->GetConstantParameterNames());
    std::vector<std::string> const curves = ListNames(formula->GetFunctionParameterNames());
    std::vector<std::string> const surfaces = ListNames(formula->GetBinaryFunctionParameterNames());
    auto* const object = new Object(std::move(formula));
    bool const described = Describe(*m_Factory, object->GetWritableInfo(), attributes);
    // Returns before anything is queued: a link command must not refer to an object the model
    // refused.
    if (!(m_Factory->GetModel().*CElement::kAdd)(identifier, object, flags, true))
        return false;
    m_Factory->RecordObjectFlags(identifier, attributes);
    // The formula's constants bind to parameters, its functions to curves and its binary functions
    // to surfaces, each by the name used in the formula.
    QueueBindings<ModelObjects::CConstParam>(*m_Factory, *object, params);
    QueueBindings<ModelObjects::CConstCurve>(*m_Factory, *object, curves);
    QueueBindings<ModelObjects::CConstSurface>(*m_Factory, *object, surfaces);
    return described;
}

bool CFormulaElements::OnCurveValueParam(IConstNamedAttributes const& attributes)
{
    using DataModel::Objects::CCaptureCurveValueParam;
    // Stays null when AddValueParam succeeds without making anything, which is how an unreferenced
    // element is told from a created one.
    CCaptureCurveValueParam* param = nullptr;
    // A function rather than a finished object, so that nothing is allocated for an element that
    // turns out to be unreferenced.
    auto const make = [](ISkinModel& model)
    { return new CCaptureCurveValueParam(&model.GetPlaceholderCurve(), &model.GetPlaceholderParam()); };
    if (!AddValueParam(attributes, "curve", make, param))
        return false;
    char const* const missing = "Cannot create curve, an id field is missing.";
    // The && stops at the first missing attribute, so one error is logged for the element. The
    // parameter is already in the model by then and keeps its placeholder for a source that was
    // not queued.
    return param == nullptr ||
           (QueueSource(*param, &CCaptureCurveValueParam::SetCurve, attributes, "curve_id", missing) &&
            QueueSource(*param, &CCaptureCurveValueParam::SetXParam, attributes, "x_param_id", missing));
}

bool CFormulaElements::OnSurfaceValueParam(IConstNamedAttributes const& attributes)
{
    using DataModel::Objects::CCaptureSurfaceValueParam;
    CCaptureSurfaceValueParam* param = nullptr;
    auto const make = [](ISkinModel& model)
    {
        // One placeholder stands for both x and y. SetXParam and SetYParam replace them separately
        // in the link pass.
        ModelObjects::CParam& placeholder = model.GetPlaceholderParam();
        return new CCaptureSurfaceValueParam(&model.GetPlaceholderSurface(), &placeholder, &placeholder);
    };
    if (!AddValueParam(attributes, "surface", make, param))
        return false;
    char const* const missing = "Cannot create surface, an id field is missing.";
    // Without "y_param_id" the result is false, yet the commands already queued for the surface
    // and the x parameter remain.
    return param == nullptr ||
           (QueueSource(*param, &CCaptureSurfaceValueParam::SetSurface, attributes, "surface_id", missing) &&
            QueueSource(*param, &CCaptureSurfaceValueParam::SetXParam, attributes, "x_param_id", missing) &&
            QueueSource(*param, &CCaptureSurfaceValueParam::SetYParam, attributes, "y_param_id", missing));
}

// There are three outcomes: false for an empty identifier or a refused object, true with param
// untouched when nothing refers to the element, and true with param set once the model has the
// object. Callers start with a null param to tell the last two apart.
template <class Param, class Make>
bool CFormulaElements::AddValueParam(IConstNamedAttributes const& attributes, char const* kind, Make make,
                                     Param*& param)
{
    // The kind is the word for the message alone: "curve" gives "Cannot create curve, id field is
    // empty."
    std::string const message = std::string("Cannot create ") + kind + ", id field is empty.";
    char const* const identifier = ReadElementIdentifier(*m_Factory, attributes, message.c_str());
    if (identifier == nullptr)
        return false;
    int const flags = m_Factory->GetReferences().GetParamReferenceFlags(identifier);
    if (flags == 0)
        return true;
    ISkinModel& model = m_Factory->GetModel();
    // On the placeholders until the link pass, so that it can be read at once.
    Param* const made = make(model);
    if (!model.AddConstParamWrapper(identifier, made, flags, true))
        return false;
    // Written after the model has accepted the object, so a caller cannot queue sources for a
    // refused one.
    param = made;
    return true;
}

template <class Object>
bool CFormulaElements::OnPreParseFormula(IConstNamedAttributes const& attributes)
{
    bool result = true;
    char const* const identifier = attributes.GetValue("id");
    // An element without an identifier is passed over without a message here; the build pass
    // reports it. The formula is a temporary that dies when this statement ends, so the pointer is
    // good for the duration of the call alone.
    if (identifier != nullptr && *identifier != '\0')
        result =
            m_Factory->AddFormulaReferencedIds(identifier, TFormulaElement<Object>::Build(attributes, false).get());
    // A persistent or exposed object counts as referenced through its own "id", so that the build
    // pass does not skip it when no other element names it. This does not depend on how the
    // formula fared above.
    if (Containers::AttributeEquals(attributes, "persistent", "true") ||
        Containers::AttributeEquals(attributes, "exposed", "true"))
        m_Factory->AddReferencedId(attributes, "id");
    return result;
}

// Object is deduced from the setter's parameter, so the setter passed in also decides which kind
// of object the command connects.
template <class Target, class Object>
bool CFormulaElements::QueueSource(Target& target, void (Target::*connect)(Object*),
                                   IConstNamedAttributes const& attributes, char const* name, char const* missing)
{
    char const* const identifier = attributes.GetValue(name);
    // Just an absent attribute is an error here. An empty text is queued as it stands and left to
    // the link pass.
    if (identifier == nullptr)
    {
        LogElementError(*m_Factory, missing);
        return false;
    }
    m_Factory->AddLinkCommand(std::make_unique<TConnectCommand<Target, Object>>(m_Factory->GetLookupDictionary(),
                                                                                target, connect, identifier));
    return true;
}

void CFormulaElements::Register(char const* tag, CHandler handler)
{
    // The handler is a member function, so it is registered together with the object it is to be
    // called on.
    RegisterElementHandler(*m_Factory, tag, handler, *this);
}

}
