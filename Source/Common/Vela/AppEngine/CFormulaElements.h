#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

namespace Vela::AppEngine
{
class CSkinModelFactory;

// The model factory's handlers of the elements that make computed values: CURVE (a writable
// curve that starts flat at its y default), FORMULA_PARAM, FORMULA_CURVE and FORMULA_SURFACE
// (read-only values over a formula whose free names are bound to model objects in the link
// pass) and CURVE_VALUE_PARAM and SURFACE_VALUE_PARAM (a curve or surface read at the values
// of parameters). The factory owns it.
// Thread: the one that runs the factory's passes; no lock.
class CFormulaElements
{
public:
    // Borrows the factory.
    explicit CFormulaElements(CSkinModelFactory& factory);

    // Register the handlers of one pass on the factory's parser.
    void RegisterBuildHandlers();
    void RegisterPreParseHandlers();

    CFormulaElements(CFormulaElements const&) = delete;
    CFormulaElements& operator=(CFormulaElements const&) = delete;

private:
    using CHandler = bool (CFormulaElements::*)(Containers::IConstNamedAttributes const&);

    // Build pass.
    bool OnCurve(Containers::IConstNamedAttributes const& attributes);
    // Object: one of the formula objects of TParametrizedCaptureObject.h.
    template <class Object>
    bool OnFormula(Containers::IConstNamedAttributes const& attributes);
    bool OnCurveValueParam(Containers::IConstNamedAttributes const& attributes);
    bool OnSurfaceValueParam(Containers::IConstNamedAttributes const& attributes);
    // Pre-parse pass: references the formula's names, then the element's own identifier when
    // it is persistent or exposed.
    template <class Object>
    bool OnPreParseFormula(Containers::IConstNamedAttributes const& attributes);

    // Files the value parameter that make (ISkinModel& → a new parameter on the model's
    // placeholders) returns under the element's "id", owned by the model, and hands it back;
    // leaves param null when nothing refers to the identifier. False after logging "Cannot
    // create " + kind + ", id field is empty." or when the model refused the identifier.
    template <class Param, class Make>
    bool AddValueParam(Containers::IConstNamedAttributes const& attributes, char const* kind, Make make, Param*& param);
    // Queues the command that hands the object named by the attribute to the target's
    // connect operation; false after logging the message when the attribute is absent.
    // Target: a value parameter; Object: the interface its operation takes.
    template <class Target, class Object>
    bool QueueSource(Target& target, void (Target::*connect)(Object*),
                     Containers::IConstNamedAttributes const& attributes, char const* name, char const* missing);

    void Register(char const* tag, CHandler handler);

    CSkinModelFactory* m_Factory;
};
}
