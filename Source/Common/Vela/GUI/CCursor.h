#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/GUI/ICursor.h"

namespace Vela::GUI
{
// A handle to a native cursor shared between clones: the clones share one record that owns a
// reference to the native cursor and counts them; the last one to go releases the cursor.
// Thread: GUI; the count is a plain integer.
class CCursor : public ICursor
{
public:
    // Takes over the caller's reference to the native cursor (null for none).
    explicit CCursor(Platform::ObjC::Object* nativeCursor = nullptr);
    // The system cursor of the kind (CreateSystemCursor's kinds), looked up at the first
    // GetNativeCursor: every widget has a cursor from the start, and the lookup builds the
    // Cocoa stand-in's classes, which a plug-in instance whose editor never opens does without.
    static std::unique_ptr<CCursor> CreateSystemCursorOnFirstUse(int kind);
    ~CCursor() override;

    Platform::ObjC::Object* GetNativeCursor() const override;
    Platform::ObjC::Object* GetNativeCursor() override;
    // Shares this cursor's record and tells its change event.
    std::unique_ptr<ICursor> Clone() const override;
    std::unique_ptr<ICursor> Clone() override;

    // Leaves the shared record (the other clones keep the old cursor) for a record of its own
    // on the native cursor, whose reference it takes over.
    void SetNativeCursor(Platform::ObjC::Object* nativeCursor);

    // Fires when a clone joins or leaves this cursor's record; null without a record.
    Vela::Core::IEventProvider* GetChangeEvent() const;

    CCursor(CCursor const&) = delete;
    CCursor& operator=(CCursor const&) = delete;

private:
    struct CRecord
    {
        Vela::Core::CEventProvider m_Changed;
        Platform::ObjC::Object* m_NativeCursor = nullptr;
        // The system cursor kind that m_NativeCursor is still to be looked up as; -1 for none.
        int m_SystemKindToLookUp = -1;
        int m_ShareCount = 1;
    };

    // Joins the record as one more clone.
    explicit CCursor(CRecord* record);
    void ReleaseRecord();
    std::unique_ptr<ICursor> MakeClone() const;

    CRecord* m_Record = nullptr;
};
}
