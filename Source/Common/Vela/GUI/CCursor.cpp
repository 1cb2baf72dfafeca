/*
 * Implements a cursor handle whose clones share one counted record around the native cursor.
 * Cloning raises the count and fires the record's change event; leaving through ReleaseRecord
 * lowers it, fires the event again, and the last handle out releases the native cursor and deletes
 * the record. A system cursor starts as a kind number only and is resolved at the first
 * GetNativeCursor.
 */
#include "Vela/GUI/CCursor.h"

#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"

namespace Vela::GUI
{
CCursor::CCursor(Platform::ObjC::Object* nativeCursor)
    : m_Record(new CRecord)
{
    m_Record->m_NativeCursor = nativeCursor;
}

std::unique_ptr<CCursor> CCursor::CreateSystemCursorOnFirstUse(int kind)
{
    auto cursor = std::make_unique<CCursor>();
    cursor->m_Record->m_SystemKindToLookUp = kind;
    return cursor;
}

CCursor::CCursor(CRecord* record)
    : m_Record(record)
{
    ++m_Record->m_ShareCount;
    m_Record->m_Changed.Notify();
}

CCursor::~CCursor()
{
    ReleaseRecord();
}

Platform::ObjC::Object* CCursor::GetNativeCursor() const
{
    if (m_Record == nullptr)
        return nullptr;
    if (m_Record->m_SystemKindToLookUp >= 0)
    {
        // The result goes into the shared record, so clones made before the lookup see it too;
        // setting the kind to -1 afterwards keeps the lookup from running twice.
        m_Record->m_NativeCursor = CreateSystemNativeCursor(m_Record->m_SystemKindToLookUp);
        m_Record->m_SystemKindToLookUp = -1;
    }
    return m_Record->m_NativeCursor;
}

Platform::ObjC::Object* CCursor::GetNativeCursor()
{
    return static_cast<CCursor const*>(this)->GetNativeCursor();
}

std::unique_ptr<ICursor> CCursor::Clone() const
{
    return MakeClone();
}

std::unique_ptr<ICursor> CCursor::Clone()
{
    return MakeClone();
}

void CCursor::SetNativeCursor(Platform::ObjC::Object* nativeCursor)
{
    ReleaseRecord();
    m_Record = new CRecord;
    m_Record->m_NativeCursor = nativeCursor;
}

Vela::Core::IEventProvider* CCursor::GetChangeEvent() const
{
    if (m_Record == nullptr)
        return nullptr;
    return &m_Record->m_Changed;
}

void CCursor::ReleaseRecord()
{
    CRecord* const record = m_Record;
    // Detached before the event fires, so a listener that asks this handle for its cursor gets
    // null and not a record about to go.
    m_Record = nullptr;
    if (record == nullptr)
        return;
    --record->m_ShareCount;
    record->m_Changed.Notify();
    if (record->m_ShareCount > 0)
        return;
    Platform::ObjC::Send<void>(record->m_NativeCursor, OSXGUIUtils::GetSelector(Selectors::kRelease));
    delete record;
}

std::unique_ptr<ICursor> CCursor::MakeClone() const
{
    if (m_Record == nullptr)
        return std::make_unique<CCursor>();
    return std::unique_ptr<ICursor>(new CCursor(m_Record));
}
}
