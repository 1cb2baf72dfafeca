/*
 * Answers a function of two variables from a ring of cloned curves and a matching ring of times.
 * The history turns x into one slot, two neighbouring slots or no hit; the curves of those slots,
 * or the default curve, are then evaluated at y. Slot i of the curve list belongs to slot i of the
 * history, so sizing, appending and reading must keep both in step. The list holds raw owning
 * pointers, so a curve has to be deleted before its slot is dropped or reused.
 */
#include "Vela/Math/CSweptCurvesFunction.h"

#include "Vela/Math/CConstantFunction.h"
#include "Vela/Math/CTypedRecords.h"
#include "Vela/Math/TTypedReaders.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/TDynamicVectorDeSerializer.h"
#include "Vela/Serialization/TRuntimeDeSerializer.h"
#include "Vela/Serialization/TVectorSerializer.h"

#include <algorithm>
#include <cstdint>

namespace Vela::Math
{
// Evaluation dereferences the default curve without a null check, so one exists from construction
// on.
CSweptCurvesFunction::CSweptCurvesFunction()
    : m_DefaultCurve(std::make_unique<CConstantFunction>(0.0))
{
}

CSweptCurvesFunction::CSweptCurvesFunction(CSweptCurvesFunction const& other)
    : m_DefaultCurve(other.m_DefaultCurve->Clone())
    , m_History(other.m_History)
{
    // Slots are cloned in ring order, not time order, because the copied history addresses them by
    // the same indices.
    int const count = other.m_Curves.GetCount();
    m_Curves.SetCount(count, true);
    IFunction* const* const source = other.m_Curves.GetData();
    for (int i = 0; i < count; ++i)
        m_Curves.GetData()[i] = source[i] != nullptr ? source[i]->Clone() : nullptr;
}

CSweptCurvesFunction::~CSweptCurvesFunction()
{
    DeleteCurves();
}

bool CSweptCurvesFunction::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    CTypedRecords const records(m_Curves.GetData(), m_Curves.GetCount());
    bool written = stream.WriteInt("version", 1);
    // Each write stands left of &&, so a failure is remembered while the later fields are still
    // attempted.
    written =
        stream.WriteObject("values", Serialization::TVectorSerializer<CTypedRecords>(records, "value")) && written;
    written = m_History.WriteTimes(stream) && written;
    written = m_History.WriteFields(stream) && written;
    return stream.WriteObject("defaultValue", Serialization::CTypeSerializer(m_DefaultCurve.get())) && written;
}

char const* CSweptCurvesFunction::GetClassGUID() const
{
    return Runtime::ClassGuid::CSweptCurvesFunction;
}

double CSweptCurvesFunction::Evaluate(double x, double y) const
{
    int a = 0;
    int b = 0;
    double t = 0.0;
    switch (m_History.Find(x, a, b, t))
    {
    case CSweptHistory::ELookup::Newest:
        return CurveAt(a).Evaluate(y);
    case CSweptHistory::ELookup::Between:
    {
        // With curves recorded at 10 s and 12 s that give 4 and 8 at y, x = -0.5 makes t 11.5 and
        // the answer 4 + 4 * 1.5 / 2 = 7.
        double const valueA = CurveAt(a).Evaluate(y);
        double const valueB = CurveAt(b).Evaluate(y);
        double const timeA = m_History.GetTime(a);
        return valueA + (valueB - valueA) * (t - timeA) / (m_History.GetTime(b) - timeA);
    }
    case CSweptHistory::ELookup::Default:
        break;
    }
    return m_DefaultCurve->Evaluate(y);
}

IBinaryFunction* CSweptCurvesFunction::Clone() const
{
    return new CSweptCurvesFunction(*this);
}

bool CSweptCurvesFunction::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    std::int32_t version = 0;
    stream.ReadInt("version", version);
    bool valuesRefused = false;
    bool read = ReadCurves(stream, valuesRefused);
    bool timesRefused = false;
    read = m_History.ReadTimes(stream, timesRefused) && read;
    read = m_History.ReadFields(stream) && read;
    ReadDefaultCurve(stream, read);
    // Curves and times arrive separately, so their sizes can only be compared here. The refusal
    // flags are tested as well, because a refused list leaves the old slots in place and those
    // could still pass the shape check. The default curve just read is dropped too.
    if (valuesRefused || timesRefused || !m_History.HasStoredShape(m_Curves.GetCount()))
    {
        DeleteCurves();
        m_History.Clear();
        m_DefaultCurve = std::make_unique<CConstantFunction>(0.0);
        return stream.IsIncremental();
    }
    return read || stream.IsIncremental();
}

void CSweptCurvesFunction::SetMaxPointsCount(int count)
{
    // Must come before the resize: the list does not own its pointers, so curves still in it would
    // leak.
    DeleteCurves();
    m_History.Size(count);
    int const slots = m_History.GetSlotCount();
    m_Curves.SetCount(slots, true);
    // AddCurve deletes whatever a slot holds, so unused slots have to be null.
    std::fill_n(m_Curves.GetData(), slots, nullptr);
}

void CSweptCurvesFunction::SetDuration(double seconds)
{
    m_History.SetDuration(seconds);
}

void CSweptCurvesFunction::SetDefaultCurve(IFunction const& curve)
{
    // Cloned first: curve may be the default curve itself.
    std::unique_ptr<IFunction> clone(curve.Clone());
    m_DefaultCurve = std::move(clone);
}

bool CSweptCurvesFunction::AddCurve(IFunction const& curve, double time)
{
    // The history picks the slot and may refuse before anything is cloned. In a ring of 4 the
    // fifth curve gets slot 0 again and replaces the first.
    int const slot = m_History.Append(time);
    if (slot < 0)
        return false;
    IFunction*& stored = m_Curves.GetData()[slot];
    delete stored;
    stored = curve.Clone();
    return true;
}

IFunction const& CSweptCurvesFunction::CurveAt(int slot) const
{
    IFunction const* const curve = m_Curves.GetData()[slot];
    return curve != nullptr ? *curve : *m_DefaultCurve;
}

bool CSweptCurvesFunction::ReadCurves(Serialization::IReadDataStream const& stream, bool& countRefused)
{
    int const oldCount = m_Curves.GetCount();
    IFunction** curves = m_Curves.GetData();
    TTypedReaders<IFunction> readers;
    for (int i = 0; i < oldCount; ++i)
        readers.Add(curves[i]);
    Serialization::TDynamicVectorDeSerializer<TTypedReaders<IFunction>> list(
        readers, "value", CSweptHistory::kMinStoredSlotCount, CSweptHistory::kMaxSlotCount);
    bool const read = stream.ReadObject("values", list);
    countRefused = list.IsCountRefused();
    if (!read)
    {
        // Curves created before the failure belong to no slot yet, so they are deleted here while
        // the old slots keep theirs.
        readers.DeleteCreated(curves, oldCount);
        return false;
    }

    int const newCount = readers.GetCount();
    // A shorter stored list drops the tail slots; their curves go before SetCount forgets the
    // pointers.
    for (int i = newCount; i < oldCount; ++i)
    {
        delete curves[i];
        curves[i] = nullptr;
    }
    m_Curves.SetCount(newCount, true);
    // Fetched again because changing the count may move the storage.
    curves = m_Curves.GetData();
    for (int i = 0; i < newCount; ++i)
    {
        // Slots past the old count hold no curve yet: growing from 4 to 8, slots 4 to 7 start as
        // null.
        IFunction* const current = i < oldCount ? curves[i] : nullptr;
        IFunction* const curve = readers.GetObject(i);
        // A slot stored as null keeps its curve.
        if (curve == nullptr || curve == current)
        {
            curves[i] = current;
            continue;
        }
        delete current;
        curves[i] = curve;
    }
    return true;
}

void CSweptCurvesFunction::ReadDefaultCurve(Serialization::IReadDataStream const& stream, bool& read)
{
    IFunction* curve = m_DefaultCurve.get();
    Serialization::TRuntimeDeSerializer<IFunction, Runtime::InterfaceGuid::IFunction> reader(&curve);
    bool const curveRead = stream.ReadObject("defaultValue", reader);
    // The reader works on a raw copy of the pointer. A different pointer afterwards means a new
    // object, which the unique_ptr takes over while deleting the old one.
    if (curve != m_DefaultCurve.get())
        m_DefaultCurve.reset(curve);
    // Restores the non-null default. A failed read resets it on a complete stream, but an
    // incremental one keeps the current curve.
    if (m_DefaultCurve == nullptr || (!curveRead && !stream.IsIncremental()))
        m_DefaultCurve = std::make_unique<CConstantFunction>(0.0);
    read = curveRead && read;
}

// Leaves no slot at all, so the caller must also size or clear the history, or a lookup could name
// a slot that is gone.
void CSweptCurvesFunction::DeleteCurves()
{
    IFunction** const curves = m_Curves.GetData();
    for (int i = 0; i < m_Curves.GetCount(); ++i)
    {
        delete curves[i];
        curves[i] = nullptr;
    }
    m_Curves.SetCount(0, true);
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CSweptCurvesFunction, IBinaryFunction>(
    Runtime::ClassGuid::CSweptCurvesFunction, Runtime::InterfaceGuid::IBinaryFunction);
}
}
