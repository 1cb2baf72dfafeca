#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/CConstCaptureCurve.h"
#include "Vela/DataModel/Objects/CConstCaptureSurface.h"
#include "Vela/DataModel/Objects/CConstantToCaptureParamAdapter.h"
#include "Vela/DataModel/Objects/IConstSurfaceInfo.h"
#include "Vela/DataModel/TICaptureObjectWrapper.h"
#include "Vela/Math/IConstant.h"
#include "Vela/Math/TIParametrizedFunction.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Vela::DataModel::Objects
{
// A read-only model value defined by a formula whose free names are bound to other model
// objects: parameters give its constant names, curves its one-argument calls, surfaces its
// two-argument calls. A change of a bound object sets that name again and is announced as a
// change of this value; edit gestures on bound objects are announced as gestures on this
// value, overlapping ones as one, though this value is never captured itself. The skin model
// owns it; the model factory binds the names in its link pass.
// Thread: one thread at a time, the one that changes the bound objects; no lock.
//
// Kind: Math::IConstant, Math::IFunction or Math::IBinaryFunction; Base: the read-only capture
//       class that publishes it (CConstantToCaptureParamAdapter, CConstCaptureCurve or
//       CConstCaptureSurface), built from (Kind const*, owned) and giving derived classes
//       NotifyValueChanged and GetCapture; Wrapper: the TIConstCaptureObjectWrapper of
//       Base's value and description.
template <class Kind, class Base, class Wrapper>
class TParametrizedCaptureObject : public Base, public virtual Wrapper
{
public:
    using CFormula = Math::TIParametrizedFunction<Kind>;
    using CParam = TIConstCaptureObject<double, IConstParamInfo>;
    using CCurve = TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>;
    using CSurface = TIConstCaptureObject<Math::IBinaryFunction const&, IConstSurfaceInfo>;

    // Takes the built formula over; the base reads its built object, which the formula keeps.
    explicit TParametrizedCaptureObject(std::unique_ptr<CFormula> formula)
        : Base(formula->GetFunction(), false)
        , m_Formula(std::move(formula))
    {
    }

    ~TParametrizedCaptureObject() override { Disconnect(); }

    // Binds the name to the object, replacing an earlier binding of the name, and follows the
    // object from now on. The name takes the object's value at once; when the formula has
    // such a name, that is announced as a change of this value.
    void ConnectParameter(char const* name, CParam& object) { Connect(m_Params, name, object); }
    void ConnectParameter(char const* name, CCurve& object) { Connect(m_Curves, name, object); }
    void ConnectParameter(char const* name, CSurface& object) { Connect(m_Surfaces, name, object); }

    // Lets every bound object go; the names keep their last values and a gesture in progress
    // is dropped unannounced.
    void Disconnect() override
    {
        m_CaptureCount = 0;
        m_Params.clear();
        m_Curves.clear();
        m_Surfaces.clear();
    }

    TParametrizedCaptureObject(TParametrizedCaptureObject const&) = delete;
    TParametrizedCaptureObject& operator=(TParametrizedCaptureObject const&) = delete;

private:
    // One bound name: follows its object's value and gestures until destroyed.
    template <class Object>
    class THandler
    {
    public:
        THandler(TParametrizedCaptureObject& owner, std::string name, Object& object)
            : m_Owner(&owner)
            , m_Name(std::move(name))
            , m_Object(&object)
        {
        }

        // Hands the object's value to the formula under the name and announces the change when
        // the formula took it.
        void Assign()
        {
            if (SetParameter(*m_Owner->m_Formula, m_Name.c_str(), *m_Object))
                m_Owner->NotifyValueChanged();
        }

        THandler(THandler const&) = delete;
        THandler& operator=(THandler const&) = delete;

    private:
        void OnBeginCapture() { m_Owner->OnBoundBeginCapture(); }
        void OnEndCapture() { m_Owner->OnBoundEndCapture(); }

        TParametrizedCaptureObject* m_Owner;
        std::string m_Name;
        Object* m_Object;
        Core::TCommand<THandler> m_OnBeginCapture{&THandler::OnBeginCapture, this};
        Core::TCommand<THandler> m_OnEndCapture{&THandler::OnEndCapture, this};
        Core::TCommand<THandler> m_OnValueChanged{&THandler::Assign, this};
        Core::CSubscription m_BeginCaptureSubscription{&m_Object->GetBeginCaptureEventProvider(), &m_OnBeginCapture};
        Core::CSubscription m_EndCaptureSubscription{&m_Object->GetEndCaptureEventProvider(), &m_OnEndCapture};
        Core::CSubscription m_ValueChangedSubscription{&m_Object->GetValueChangedEventProvider(), &m_OnValueChanged};
    };

    template <class Object>
    using THandlers = std::unordered_map<std::string, std::unique_ptr<THandler<Object>>>;

    static bool SetParameter(CFormula& formula, char const* name, CParam const& object)
    {
        return formula.SetConstantParameter(name, object.GetValue());
    }
    static bool SetParameter(CFormula& formula, char const* name, CCurve const& object)
    {
        return formula.SetFunctionParameter(name, &object.GetValue());
    }
    static bool SetParameter(CFormula& formula, char const* name, CSurface const& object)
    {
        return formula.SetBinaryFunctionParameter(name, &object.GetValue());
    }

    template <class Object>
    void Connect(THandlers<Object>& handlers, char const* name, Object& object)
    {
        std::string key = name != nullptr ? name : "";
        // The earlier binding lets its object go before the new one subscribes.
        handlers.erase(key);
        auto handler = std::make_unique<THandler<Object>>(*this, key, object);
        handler->Assign();
        handlers.emplace(std::move(key), std::move(handler));
    }

    void OnBoundBeginCapture()
    {
        if (++m_CaptureCount == 1)
            this->GetCapture().NotifyBeginCapture();
    }

    // An end without its begin (a name bound in the middle of its object's gesture) is
    // ignored, so the count never wraps and later gestures still begin and end.
    void OnBoundEndCapture()
    {
        if (m_CaptureCount == 0)
            return;
        if (--m_CaptureCount == 0)
            this->GetCapture().NotifyEndCapture();
    }

    std::unique_ptr<CFormula> m_Formula;
    THandlers<CParam> m_Params;
    THandlers<CCurve> m_Curves;
    THandlers<CSurface> m_Surfaces;
    // Begins minus ends received from the bound objects.
    std::uint32_t m_CaptureCount = 0;
};

using CFormulaParam = TParametrizedCaptureObject<Math::IConstant, CConstantToCaptureParamAdapter,
                                                 TIConstCaptureObjectWrapper<double, IConstParamInfo>>;
using CFormulaCurve = TParametrizedCaptureObject<Math::IFunction, CConstCaptureCurve,
                                                 TIConstCaptureObjectWrapper<Math::IFunction const&, IConstCurveInfo>>;
using CFormulaSurface =
    TParametrizedCaptureObject<Math::IBinaryFunction, CConstCaptureSurface,
                               TIConstCaptureObjectWrapper<Math::IBinaryFunction const&, IConstSurfaceInfo>>;

extern template class TParametrizedCaptureObject<Math::IConstant, CConstantToCaptureParamAdapter,
                                                 TIConstCaptureObjectWrapper<double, IConstParamInfo>>;
extern template class TParametrizedCaptureObject<Math::IFunction, CConstCaptureCurve,
                                                 TIConstCaptureObjectWrapper<Math::IFunction const&, IConstCurveInfo>>;
extern template class TParametrizedCaptureObject<
    Math::IBinaryFunction, CConstCaptureSurface,
    TIConstCaptureObjectWrapper<Math::IBinaryFunction const&, IConstSurfaceInfo>>;
}
