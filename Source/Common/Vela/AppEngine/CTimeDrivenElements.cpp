/*
 * Builds the model objects that move or record values over time, from the attributes of four
 * element tags. RegisterBuildHandlers ties each tag to a Create method, which needs the model's
 * timer provider, hands the new object to the model and queues the commands that connect its ends
 * in the link pass. The two history tags share CreateOverTime, which takes their differences from
 * TOverTimeElement. An animator or history that nothing refers to is not made, and that counts as
 * success.
 */
#include "Vela/AppEngine/CTimeDrivenElements.h"

#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ISkinModelExposure.h"
#include "Vela/AppEngine/TConnectByRefCommand.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/DataModel/Objects/CCaptureParamAnimation.h"
#include "Vela/DataModel/Objects/CCaptureParamTimeLink.h"
#include "Vela/DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "Vela/DataModel/Objects/CCurveFromParamOverTime.h"
#include "Vela/Math/CSweptHistory.h"

#include <memory>
#include <string>

namespace Vela::AppEngine
{
namespace
{
using Containers::IConstNamedAttributes;
using DataModel::Objects::CCaptureParamAnimation;
using DataModel::Objects::CCaptureParamTimeLink;
using DataModel::Objects::CCaptureSurfaceFromCurveOverTime;
using DataModel::Objects::CCurveFromParamOverTime;

char const* const kEmptyAnimatorIdentifier = "Cannot create parameter animator, id field is empty.";

// What differs between the two histories: the words of their messages (the surface reports no
// missing "id"), the attribute naming their source, their references, how they are filed and
// what they show until the link pass connects their source.
template <class Object>
struct TOverTimeElement;

template <>
struct TOverTimeElement<CCurveFromParamOverTime>
{
    static constexpr char const* kEmptyIdentifier = "Cannot create curve, id field is empty.";
    static constexpr char const* kObject = "curve";
    static constexpr char const* kSource = "param_id";
    static constexpr auto kGetFlags = &ISkinModelExposure::GetCurveReferenceFlags;
    static constexpr auto kAdd = &ISkinModel::AddConstCurveWrapper;

    static ModelObjects::CConstParam& Placeholder(ISkinModel& model) { return model.GetPlaceholderParam(); }
};

template <>
struct TOverTimeElement<CCaptureSurfaceFromCurveOverTime>
{
    // Null makes ReadElementIdentifier give up without logging, yet CreateOverTime still returns
    // false.
    static constexpr char const* kEmptyIdentifier = nullptr;
    static constexpr char const* kObject = "surface";
    static constexpr char const* kSource = "curve_id";
    static constexpr auto kGetFlags = &ISkinModelExposure::GetSurfaceReferenceFlags;
    static constexpr auto kAdd = &ISkinModel::AddConstSurfaceWrapper;

    static ModelObjects::CConstCurve& Placeholder(ISkinModel& model) { return model.GetPlaceholderCurve(); }
};

// "duration_ms" for the length of a movement; -1, or a text that does not start with a number,
// keeps the object's own. Object: a class with SetDuration (milliseconds).
template <class Object>
void ApplyTransitionDuration(Object& object, IConstNamedAttributes const& attributes)
{
    // "250" sets 250 ms and "0" is passed on as 0; only the result -1 leaves the object alone, so
    // a written -1 acts like a missing attribute.
    int const duration = Containers::GetAttributeAsInt(attributes, "duration_ms", -1);
    if (duration != -1)
        object.SetDuration(duration);
}
}

CTimeDrivenElements::CTimeDrivenElements(CSkinModelFactory& factory)
    : m_Factory(&factory)
{
}

void CTimeDrivenElements::RegisterBuildHandlers()
{
    // Each registered command keeps a pointer to this object, so it has to live as long as the
    // parser can still call the handlers.
    RegisterElementHandler(*m_Factory, "PARAM_ANIMATED_LINK", &CTimeDrivenElements::CreateParamAnimatedLink, *this);
    RegisterElementHandler(*m_Factory, "PARAM_ANIMATOR", &CTimeDrivenElements::CreateParamAnimator, *this);
    RegisterElementHandler(*m_Factory, "CURVE_FROM_PARAM_OVER_TIME", &CTimeDrivenElements::CreateCurveFromParamOverTime,
                           *this);
    RegisterElementHandler(*m_Factory, "SURFACE_FROM_CURVE_OVER_TIME",
                           &CTimeDrivenElements::CreateSurfaceFromCurveOverTime, *this);
}

bool CTimeDrivenElements::CreateParamAnimator(IConstNamedAttributes const& attributes)
{
    char const* const identifier = ReadElementIdentifier(*m_Factory, attributes, kEmptyAnimatorIdentifier);
    if (identifier == nullptr)
        return false;
    char const* const param = attributes.GetValue("param_id");
    if (param == nullptr || *param == '\0')
    {
        LogElementError(*m_Factory, kEmptyAnimatorIdentifier);
        return false;
    }
    // The flags tell which parts of the identifier are referred to; 0 means none, so the element
    // is skipped before a timer provider is asked for.
    int const flags = m_Factory->GetReferences().GetParamReferenceFlags(identifier);
    if (flags == 0)
        return true;
    System::ITimerProvider* const timerProvider = RequireTimerProvider(*m_Factory, "parameter animator");
    if (timerProvider == nullptr)
        return false;
    ISkinModel& model = m_Factory->GetModel();
    auto* const animator = new CCaptureParamAnimation(*timerProvider);
    // The model owns the animator even when this call fails, so the early return must not delete
    // it. Flags 5 (1 + 4) would file the parameter itself and its ".default".
    if (!model.AddParamWrapper(identifier, animator, flags, true))
        return false;
    m_Factory->RecordObjectFlags(identifier, attributes);
    // Paused with the model; the parameter registration owns it.
    model.AddDisconnectAndPause(animator, false);
    // The target may be defined further down the skin, so its lookup waits for the link pass; the
    // command refers to the animator, which the model keeps alive.
    m_Factory->AddLinkCommand(std::make_unique<TConnectByRefCommand<CCaptureParamAnimation, ModelObjects::CParam>>(
        m_Factory->GetLookupDictionary(), *animator, &CCaptureParamAnimation::Connect, param));
    // Both results are stored before they are combined, so a failed refresh time still lets the
    // enable state and the duration be applied.
    bool const refreshed = m_Factory->ExposeRefreshTime(*animator, attributes, "refresh_time_ms");
    bool const enabled = m_Factory->ExposeEnable(*animator, attributes, nullptr);
    ApplyTransitionDuration(*animator, attributes);
    return refreshed && enabled;
}

bool CTimeDrivenElements::CreateParamAnimatedLink(IConstNamedAttributes const& attributes)
{
    // Comes before AddLink because the link is constructed with a reference to the provider. No
    // reference flags are consulted here, unlike for the animator.
    System::ITimerProvider* const timerProvider = RequireTimerProvider(*m_Factory, "animated link");
    if (timerProvider == nullptr)
        return false;
    // Null means an end was missing and nothing was made. Otherwise the model already owns the
    // link and both connections are queued.
    auto* const link = AddLink<CCaptureParamTimeLink>(*m_Factory, attributes, *timerProvider);
    if (link == nullptr)
        return false;
    bool const refreshed = m_Factory->ExposeRefreshTime(*link, attributes, "refresh_time_ms");
    ApplyTransitionDuration(*link, attributes);
    bool const enabled = m_Factory->ExposeEnable(*link, attributes, nullptr);
    return refreshed && enabled;
}

bool CTimeDrivenElements::CreateCurveFromParamOverTime(IConstNamedAttributes const& attributes)
{
    return CreateOverTime<CCurveFromParamOverTime>(attributes);
}

bool CTimeDrivenElements::CreateSurfaceFromCurveOverTime(IConstNamedAttributes const& attributes)
{
    return CreateOverTime<CCaptureSurfaceFromCurveOverTime>(attributes);
}

template <class Object>
bool CTimeDrivenElements::CreateOverTime(IConstNamedAttributes const& attributes)
{
    using CElement = TOverTimeElement<Object>;
    char const* const identifier = ReadElementIdentifier(*m_Factory, attributes, CElement::kEmptyIdentifier);
    if (identifier == nullptr)
        return false;
    ISkinModelExposure const& references = m_Factory->GetReferences();
    int const flags = (references.*CElement::kGetFlags)(identifier);
    // The paused state can be wanted on its own: for "env", a reference to "env.paused" alone
    // gives flags 0 but still builds the object, which the model then owns without filing it under
    // "env".
    if (flags == 0 && references.GetParamReferenceFlags((std::string(identifier) + ".paused").c_str()) == 0)
        return true;
    System::ITimerProvider* const timerProvider = RequireTimerProvider(*m_Factory, CElement::kObject);
    if (timerProvider == nullptr)
        return false;
    ISkinModel& model = m_Factory->GetModel();
    // The constructor needs a source by reference before the real one is looked up; the
    // placeholder lives as long as the model, so it can stand in until then.
    auto* const object = new Object(CElement::Placeholder(model), *timerProvider);
    object->SetDuration(Containers::GetAttributeAsInt(attributes, "duration_ms", 5000));
    // Duration and refresh time together decide the history's size, so both come before the
    // IsHistoryCapped test. Capping is logged but does not make the handler fail.
    bool const refreshed = m_Factory->ExposeRefreshTime(*object, attributes, "refresh_time_ms");
    // The object keeps the most recent part of what was asked; the skin's author hears of it.
    if (object->IsHistoryCapped())
        LogElementError(*m_Factory, (std::string(identifier) +
                                     ": the history that \"duration_ms\" and "
                                     "\"refresh_time_ms\" ask for is too long; it is capped "
                                     "at " +
                                     std::to_string(Math::CSweptHistory::kMaxSlotCount) + " points.")
                                        .c_str());
    object->GetWritableInfo().SetComment(ReadAttributeText(attributes, "comment", ""));
    object->GetWritableInfo().SetName(ReadAttributeText(attributes, "name", ""));
    object->SetPaused(Containers::AttributeEquals(attributes, "paused", "true"));
    // A taken identifier ends here, before flags are recorded or a connection is queued; the model
    // still owns the object.
    if (!(model.*CElement::kAdd)(identifier, object, flags, true))
        return false;
    m_Factory->RecordObjectFlags(identifier, attributes);
    m_Factory->AddLinkCommand(std::make_unique<TConnectByRefCommand<Object, typename Object::CSource>>(
        m_Factory->GetLookupDictionary(), *object, &Object::Connect, attributes.GetValue(CElement::kSource)));
    return refreshed && m_Factory->ExposePaused(*object, attributes);
}
}
