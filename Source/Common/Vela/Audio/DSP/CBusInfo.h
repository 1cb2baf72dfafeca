#pragma once

#include "Vela/Audio/DSP/IBusInfo.h"
#include "Vela/DataModel/CObjectInfo.h"

namespace Vela::Audio::DSP
{
// A bus description: unnamed, with both channels -1 (none) until its owner sets them.
class CBusInfo : public Vela::DataModel::CObjectInfo, public virtual IBusInfo
{
public:
    CBusInfo() = default;
    CBusInfo(char const* name, int firstChannel, int secondChannel);
    CBusInfo(CBusInfo const& other) = default;
    // Both take name and comment (one notification), then the two channels, which change
    // without a notification of their own.
    CBusInfo& operator=(CBusInfo const& other);
    void CopyFrom(IBusInfo const& other);

    int GetFirstChannel() const override { return m_FirstChannel; }
    int GetSecondChannel() const override { return m_SecondChannel; }

private:
    int m_FirstChannel = -1;
    int m_SecondChannel = -1;
};
}
