#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/DataModel/IObjectInfo.h"

namespace Vela::DataModel
{
// The ready description with a name and a comment; strings, custom properties and actions
// derive their descriptions from it. Never answers null: an unset text reads as "".
// Thread: one thread at a time (the thread that owns the model); setters notify on it.
class CObjectInfo : public virtual IObjectInfo
{
public:
    // A null text leaves that string unset.
    explicit CObjectInfo(char const* name = nullptr, char const* comment = nullptr);
    // Copies the texts only: listeners stay with the original.
    CObjectInfo(CObjectInfo const& other);
    // Listeners are not told.
    ~CObjectInfo() override = default;

    char const* GetName() const override;
    char const* GetComment() const override;
    Core::IEventProvider& GetInfoChangedEventProvider() const override;

    void SetName(char const* name) override;
    void SetComment(char const* comment) override;

    // Takes the other's name and comment and notifies once.
    virtual void CopyInfo(IConstObjectInfo const& other);
    // Forwards to CopyInfo, so a derived description's override runs.
    CObjectInfo& operator=(IConstObjectInfo const& other);
    CObjectInfo& operator=(CObjectInfo const& other);

    // Takes name and comment without notifying: a derived description copies its own
    // fields after it and then notifies once for the whole copy.
    void CopyInfoSilently(IConstObjectInfo const& other);

protected:
    void NotifyInfoChanged() const;

private:
    mutable Core::CEventProvider m_InfoChanged;
    Core::CCharString m_Name;
    Core::CCharString m_Comment;
};
}
