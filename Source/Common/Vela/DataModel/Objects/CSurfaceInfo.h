#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/IConstSurfaceInfo.h"

namespace Vela::DataModel::Objects
{
// The description of a surface. Until it owns a default function (taken only from another
// description), its default is a constant at the z axis's default, made on demand and dropped
// whenever an axis changes, so it follows the z default. Name and comment are null when never
// given. Any change of an axis notifies the surface's own info-changed event.
// Thread: one thread at a time (the thread that owns the model).
class CSurfaceInfo : public virtual IConstSurfaceInfo
{
public:
    // Three real axes with no texts, range and default 0; no default function.
    explicit CSurfaceInfo(char const* name = nullptr, char const* comment = nullptr);
    // Copies axes and texts and owns a clone of the other's default function, so the copy no
    // longer follows its z axis. Listeners stay with the original; nothing is notified.
    explicit CSurfaceInfo(IConstSurfaceInfo const& other);
    CSurfaceInfo(CSurfaceInfo const& other);
    ~CSurfaceInfo() override;

    // Forward to CopyFrom, so lists of descriptions copy their elements with it.
    CSurfaceInfo& operator=(IConstSurfaceInfo const& other);
    CSurfaceInfo& operator=(CSurfaceInfo const& other);

    char const* GetName() const override;
    char const* GetComment() const override;
    Core::IEventProvider& GetInfoChangedEventProvider() const override;
    IConstParamInfo const& GetXAxisInfo() const override;
    IConstObjectInfo const& GetXAxisObjectInfo() const override;
    IConstParamInfo const& GetYAxisInfo() const override;
    IConstObjectInfo const& GetYAxisObjectInfo() const override;
    IConstParamInfo const& GetZAxisInfo() const override;
    IConstObjectInfo const& GetZAxisObjectInfo() const override;
    Math::IBinaryFunction const& GetDefaultFunction() const override;

    // Copy into that axis; the surface notifies once.
    void SetXAxisInfo(IConstParamInfo const& info);
    void SetYAxisInfo(IConstParamInfo const& info);
    void SetZAxisInfo(IConstParamInfo const& info);
    // Notify, also when the text is unchanged; null leaves no text.
    void SetName(char const* name);
    void SetComment(char const* comment);
    // Takes every field and a clone of the other's default function, then notifies once.
    // Copying from itself is safe.
    void CopyFrom(IConstSurfaceInfo const& other);

private:
    void OnAxisInfoChanged();
    void ConnectAxisListeners();
    void DisconnectAxisListeners();
    void NotifyInfoChanged() const;

    CParamInfo m_XAxis;
    CParamInfo m_YAxis;
    CParamInfo m_ZAxis;
    char* m_Name;
    char* m_Comment;
    mutable Core::CEventProvider m_InfoChanged;
    Core::TCommand<CSurfaceInfo> m_AxisListener;
    Math::IBinaryFunction* m_DefaultFunction = nullptr;
    mutable Math::IBinaryFunction* m_CachedDefault = nullptr;
};
}
