#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/COwnedText.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/DataModel/Objects/CLinearPositionMapper.h"
#include "Vela/DataModel/Objects/IParamInfo.h"

namespace Vela::DataModel::Objects
{
// The one description of a numeric parameter, used by the filters, the plug-in engine, the
// skin model and the property wrappers. It never clamps or rounds: the objects that hold
// values do. Its converter and mapper are never null; until a mapper is installed it maps
// through its built-in linear mapper, which always follows its type and range. An installed
// mapper keeps the range it had when it was installed.
// Name, unit and comment are null when never given.
// Thread: one thread at a time (set up before processing starts); setters notify on it.
class CParamInfo : public virtual IParamInfo
{
public:
    // A real parameter with no texts, range and default 0, the default converter and the
    // built-in mapper: what collections build before they copy a description in.
    CParamInfo();
    // A given converter or mapper is owned; without one the description makes a default
    // converter ("%.0f" for boolean, integer and two-state types, "%.2f" otherwise, inside
    // "{value}") and maps through its built-in linear mapper.
    CParamInfo(int type, char const* name, char const* unit, char const* comment, IParamValueToText* converter,
               IParamPositionMapper* mapper, double min, double max, double defaultValue);
    // Both copy every field, with owned clones of the converter and the mapper; listeners
    // stay with the original.
    CParamInfo(CParamInfo const& other);
    explicit CParamInfo(IConstParamInfo const& other);
    ~CParamInfo() override;

    // Forward to CopyFrom (one notification).
    CParamInfo& operator=(CParamInfo const& other);
    CParamInfo& operator=(IConstParamInfo const& other);

    char const* GetName() const override;
    char const* GetComment() const override;
    Core::IEventProvider& GetInfoChangedEventProvider() const override;
    int GetType() const override;
    char const* GetUnit() const override;
    IParamValueToText const* GetValueToText() const override;
    IParamPositionMapper const* GetPositionMapper() const override;
    double GetMin() const override;
    double GetDefault() const override;
    double GetMax() const override;

    void SetType(int type) override;
    void SetName(char const* name) override;
    void SetUnit(char const* unit) override;
    void SetComment(char const* comment) override;
    void SetMin(double min) override;
    void SetDefault(double value) override;
    void SetMax(double max) override;
    // A null converter is ignored: the description always has one.
    void SetValueToText(IParamValueToText* converter, bool owned) override;
    void CopyFrom(IConstParamInfo const& other) override;
    // A null mapper is ignored, as for the converter.
    void SetPositionMapper(IParamPositionMapper* mapper, bool owned);

private:
    void CopyFieldsSilently(IConstParamInfo const& other);
    void NotifyInfoChanged() const;

    int m_Type;
    Core::COwnedText m_Name;
    Core::COwnedText m_Unit;
    Core::COwnedText m_Comment;
    double m_Min;
    double m_Max;
    double m_Default;
    CLinearPositionMapper m_BuiltInMapper;
    Core::TOwnership<IParamValueToText> m_ValueToText;
    Core::TOwnership<IParamPositionMapper> m_PositionMapper;
    mutable Core::CEventProvider m_InfoChanged;
};
}
