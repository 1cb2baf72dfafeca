#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/COwnedText.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/IObjectInfo.h"
#include "Vela/DataModel/Objects/CParamInfo.h"

namespace Vela::DataModel::Objects
{
// What the descriptions of curves and surfaces share whatever their default function: the
// axes, the texts (null when never given) and the info-changed event that every axis change
// raises. The last axis is the one the function's values lie on.
// Thread: one thread at a time (the thread that owns the model).
class CAxesInfoBase : public virtual IConstObjectInfo
{
public:
    CAxesInfoBase(CAxesInfoBase const&) = delete;
    CAxesInfoBase& operator=(CAxesInfoBase const&) = delete;

    char const* GetName() const override;
    char const* GetComment() const override;
    Core::IEventProvider& GetInfoChangedEventProvider() const override;

    // Notify, also when the text is unchanged; null leaves no text.
    void SetName(char const* name);
    void SetComment(char const* comment);

protected:
    // Real axes with no texts, range and default 0.
    CAxesInfoBase(std::size_t axisCount, char const* name, char const* comment);
    // Copies of the axes, in order, and of the texts; listeners stay with the originals.
    CAxesInfoBase(std::initializer_list<IConstParamInfo const*> axes, IConstObjectInfo const& texts);

    // A change of the returned axis notifies this description.
    CParamInfo& GetAxis(std::size_t index);
    CParamInfo const& GetAxis(std::size_t index) const;
    CParamInfo const& GetValueAxis() const;
    // Copies the axes, in order, and the texts without notifying: the caller notifies once
    // when the rest of its fields are copied too. Axes taken from this very description
    // are safe.
    void CopyAxesAndTexts(std::initializer_list<IConstParamInfo const*> axes, IConstObjectInfo const& texts);
    void NotifyInfoChanged() const;

    // Called on an axis change, before this description notifies.
    virtual void OnAxesChanged() = 0;

private:
    void OnAxisInfoChanged();
    void ConnectAxisListeners();

    std::vector<CParamInfo> m_Axes;
    Core::COwnedText m_Name;
    Core::COwnedText m_Comment;
    mutable Core::CEventProvider m_InfoChanged;
    Core::TCommand<CAxesInfoBase> m_AxisListener;
    std::vector<Core::CSubscription> m_AxisSubscriptions;
};
}
