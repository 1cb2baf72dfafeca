#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/COwnedText.h"
#include "Vela/DataModel/Objects/IConstProductInfo.h"

namespace Vela::DataModel::Objects
{
// A product description that can be filled and copied; the about window keeps one.
// Name, version, rights notice and comment are null when never given; the vendor reads ""
// when unset; the short name starts empty and so follows the name.
// Thread: one thread at a time (the GUI thread); setters notify on it.
class CProductInfo : public virtual IConstProductInfo
{
public:
    // Each non-null text is copied.
    CProductInfo(char const* vendor, char const* name, char const* version, char const* rightsNotice,
                 char const* comment);
    // Both copy every text, the short name as the other answers it; neither notifies, and
    // listeners stay with the original.
    CProductInfo(CProductInfo const& other);
    explicit CProductInfo(IConstProductInfo const& other);
    ~CProductInfo() override = default;

    // Forward to CopyFrom.
    CProductInfo& operator=(CProductInfo const& other);
    CProductInfo& operator=(IConstProductInfo const& other);

    char const* GetName() const override;
    char const* GetComment() const override;
    Core::IEventProvider& GetInfoChangedEventProvider() const override;
    char const* GetVendor() const override;
    char const* GetShortName() const override;
    char const* GetVersion() const override;
    char const* GetRightsNotice() const override;

    // Each notifies, also when the text is unchanged.
    void SetName(char const* name);
    void SetVersion(char const* version);
    void SetRightsNotice(char const* rightsNotice);
    void SetComment(char const* comment);

    // Copies field by field, each text setter notifying as it goes (short name and vendor
    // only when they change), then notifies once more: five to seven notifications.
    void CopyFrom(IConstProductInfo const& other);

private:
    void NotifyInfoChanged() const;

    Core::CCharString m_Vendor;
    Core::COwnedText m_Name;
    Core::COwnedText m_Version;
    Core::COwnedText m_RightsNotice;
    Core::COwnedText m_Comment;
    Core::CCharString m_ShortName;
    mutable Core::CEventProvider m_InfoChanged;
};
}
