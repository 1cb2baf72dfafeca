#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"

namespace Vela::Audio::DSP
{
// The description list of a stereo pair built from one voice's list: a range of entries is
// doubled, every left copy first (named with " (L)"), then every right copy (" (R)"), so
// that the values of the left voice followed by those of the right one line up with it.
// Entries outside the range are copied as they stand. Built once; not synchronised.
//
// Info:    the description class held by value (CParamInfo, CStringInfo…): default-
//          constructible, copy-assignable, constructible from an IInfo, with SetName.
// IInfo:   its read-only interface, what the list shows.
// IVector: the list interface, Vela::Containers::IConstVector<IInfo>.
template <class Info, class IInfo, class IVector>
class TMonoToStereoInfo : public Vela::CoreUtilities::TDynamicCollection<Info, IInfo, IVector>
{
public:
    using CBase = Vela::CoreUtilities::TDynamicCollection<Info, IInfo, IVector>;

    // Doubles the entries first to last of mono; last -1 stands for the last entry. A range
    // that reaches outside the list is cut to it.
    TMonoToStereoInfo(IVector const& mono, int first, int last)
    {
        int const count = mono.GetCount();
        m_First = first < 0 ? 0 : (first > count ? count : first);
        m_Last = last == -1 || last >= count ? count - 1 : last;
        if (m_Last < m_First - 1)
            m_Last = m_First - 1;
        int const doubled = m_Last - m_First + 1;
        CBase::SetCount(count + doubled, true);
        int target = 0;
        for (int i = 0; i < m_First; ++i)
            CBase::GetItem(target++) = Info(mono.GetAt(i));
        for (int i = m_First; i <= m_Last; ++i)
            SetNamedCopy(target++, mono.GetAt(i), " (L)");
        for (int i = m_First; i <= m_Last; ++i)
            SetNamedCopy(target++, mono.GetAt(i), " (R)");
        for (int i = m_Last + 1; i < count; ++i)
            CBase::GetItem(target++) = Info(mono.GetAt(i));
    }

    int GetFirst() const { return m_First; }
    int GetLast() const { return m_Last; }

private:
    void SetNamedCopy(int index, IInfo const& source, char const* suffix)
    {
        Info copy(source);
        Vela::Core::CCharString name(source.GetName());
        name.Append(suffix, false);
        copy.SetName(name.GetString());
        CBase::GetItem(index) = copy;
    }

    int m_First = 0;
    int m_Last = -1;
};
}
