#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/IConstCurveInfo.h"

namespace Vela::DataModel::Objects
{
// The description of a curve. Until it owns a default function (taken only from another
// description), its default is a constant at the y axis's default, made on demand and dropped
// whenever an axis changes, so it follows the y default. Name and comment are null when never
// given. Any change of an axis notifies the curve's own info-changed event.
// Thread: one thread at a time (the thread that owns the model).
class CCurveInfo : public virtual IConstCurveInfo
{
public:
    // Two real axes with no texts, range and default 0; no default function.
    explicit CCurveInfo(char const* name = nullptr, char const* comment = nullptr);
    // Copies axes and texts and owns a clone of the other's default function, so the copy no
    // longer follows its y axis. Listeners stay with the original; nothing is notified.
    explicit CCurveInfo(IConstCurveInfo const& other);
    CCurveInfo(CCurveInfo const& other);
    ~CCurveInfo() override;

    // Forward to CopyFrom.
    CCurveInfo& operator=(IConstCurveInfo const& other);
    CCurveInfo& operator=(CCurveInfo const& other);

    char const* GetName() const override;
    char const* GetComment() const override;
    Core::IEventProvider& GetInfoChangedEventProvider() const override;
    IConstParamInfo const& GetXAxisInfo() const override;
    IConstObjectInfo const& GetXAxisObjectInfo() const override;
    IConstParamInfo const& GetYAxisInfo() const override;
    IConstObjectInfo const& GetYAxisObjectInfo() const override;
    Math::IFunction const& GetDefaultFunction() const override;

    // Copy into that axis; the curve notifies once.
    void SetXAxisInfo(IConstParamInfo const& info);
    void SetYAxisInfo(IConstParamInfo const& info);
    // Notify, also when the text is unchanged; null leaves no text.
    void SetName(char const* name);
    void SetComment(char const* comment);
    // Takes every field and a clone of the other's default function, then notifies once.
    // Copying from itself is safe.
    void CopyFrom(IConstCurveInfo const& other);

private:
    void OnAxisInfoChanged();
    void ConnectAxisListeners();
    void DisconnectAxisListeners();
    void NotifyInfoChanged() const;

    CParamInfo m_XAxis;
    CParamInfo m_YAxis;
    char* m_Name;
    char* m_Comment;
    mutable Core::CEventProvider m_InfoChanged;
    Core::TCommand<CCurveInfo> m_AxisListener;
    Math::IFunction* m_DefaultFunction = nullptr;
    mutable Math::IFunction* m_CachedDefault = nullptr;
};
}
