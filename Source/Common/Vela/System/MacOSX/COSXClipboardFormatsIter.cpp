/*
 * Walks a retained array of type names by index, with -1 standing for the end. Reset, First and
 * Next all move through MoveTo, which sets the index and the current text together so that the two
 * agree. A new iterator is at the end until First is called.
 */
#include "Vela/System/MacOSX/COSXClipboardFormatsIter.h"

#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"

namespace Vela::System
{
COSXClipboardFormatsIter::COSXClipboardFormatsIter(Platform::ObjC::Object* types)
    : m_Types(Platform::ObjC::Send<Platform::ObjC::Object*>(types, Platform::ObjC::RegisterSelector("retain")))
{
}

COSXClipboardFormatsIter::~COSXClipboardFormatsIter()
{
    Platform::ObjC::Send<void>(m_Types, Platform::ObjC::RegisterSelector("release"));
}

void COSXClipboardFormatsIter::Reset()
{
    MoveTo(-1);
}

void COSXClipboardFormatsIter::First()
{
    MoveTo(0);
}

void COSXClipboardFormatsIter::Next()
{
    // At the end Next does nothing; without this test -1 + 1 would give 0 and start the walk
    // again.
    if (m_Index != -1)
        MoveTo(m_Index + 1);
}

void COSXClipboardFormatsIter::MoveTo(std::int32_t index)
{
    std::int64_t const count = Platform::ObjC::Send<std::int64_t>(m_Types, Platform::ObjC::RegisterSelector("count"));
    // With three names, index 2 is kept while 3 becomes -1, which ends the walk. An empty or nil
    // array has count 0, so First ends at once.
    m_Index = index >= 0 && index < count ? index : -1;
    Platform::ObjC::Object* const element =
        m_Index == -1 ? nullptr
                      : Platform::ObjC::Send<Platform::ObjC::Object*>(
                            m_Types, Platform::ObjC::RegisterSelector("objectAtIndex:"), std::int64_t{m_Index});
    Platform::ObjC::Object* const name =
        Vela::GUI::OSXGUIUtils::CastToClass(element, Vela::GUI::OSXGUIUtils::FindRuntimeClass("NSString"));
    m_Current =
        name == nullptr ? "" : Platform::ObjC::Send<char const*>(name, Platform::ObjC::RegisterSelector("UTF8String"));
}
}
