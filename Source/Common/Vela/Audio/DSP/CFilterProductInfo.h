#pragma once

#include "Vela/Audio/DSP/IConstFilterProductInfo.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"

namespace Vela::Audio::DSP
{
// A filter's or plug-in's product description: six texts and a category. Filters and the
// product unit keep function-local static ones; the engine keeps a copy of the product's.
// Never answers null: an unset text reads as "".
// Thread: one thread at a time while it changes (no lock); static descriptions are built
// once under the one-time guard of their function and only read afterwards, from any thread.
class CFilterProductInfo : public virtual IConstFilterProductInfo
{
public:
    // Each text is copied; a null one stays unset. Nobody is notified.
    CFilterProductInfo(char const* vendor = nullptr, char const* name = nullptr, char const* version = nullptr,
                       char const* rightsNotice = nullptr, char const* comment = nullptr, int category = 0,
                       char const* shortName = nullptr);
    // Both start from unset texts and run CopyFrom; listeners stay with the original.
    CFilterProductInfo(CFilterProductInfo const& other);
    explicit CFilterProductInfo(IConstFilterProductInfo const& other);
    // Forwards to CopyFrom.
    CFilterProductInfo& operator=(CFilterProductInfo const& other);
    ~CFilterProductInfo() override = default;

    char const* GetName() const override { return m_Name.GetString(); }
    char const* GetComment() const override { return m_Comment.GetString(); }
    Vela::Core::IEventProvider& GetInfoChangedEventProvider() const override { return m_InfoChanged; }
    char const* GetVendor() const override { return m_Vendor.GetString(); }
    // The name while the short name is empty.
    char const* GetShortName() const override;
    char const* GetVersion() const override { return m_Version.GetString(); }
    char const* GetRightsNotice() const override { return m_RightsNotice.GetString(); }
    int GetCategory() const override { return m_Category; }

    // Each stores the value and notifies once, only when it differs from the current one
    // (null, unset and "" are all the empty text). Version and short name change only
    // through CopyFrom.
    void SetVendor(char const* vendor);
    void SetName(char const* name);
    void SetRightsNotice(char const* rightsNotice);
    void SetComment(char const* comment);
    void SetCategory(int category);

    // Takes comment, rights notice, vendor, name, short name (as the other answers it, so a
    // description without one passes its name on), version and category, notifying for each
    // that changes, then notifies once more whether anything changed or not.
    void CopyFrom(IConstFilterProductInfo const& other);

private:
    // Stores the text and notifies, only when it differs.
    void SetAndNotify(Vela::Core::CCharString& field, char const* text);

    Vela::Core::CCharString m_Vendor;
    Vela::Core::CCharString m_Name;
    Vela::Core::CCharString m_ShortName;
    Vela::Core::CCharString m_Version;
    Vela::Core::CCharString m_RightsNotice;
    Vela::Core::CCharString m_Comment;
    int m_Category;
    mutable Vela::Core::CEventProvider m_InfoChanged;
};
}
