/*
 * Registers a native tooltip rectangle on the Cocoa view behind a widget and answers that view
 * when it asks for the text. Attaching to a widget drops the earlier attachment, records the
 * widget, adds the rectangle and subscribes to size and move events, which later take the
 * rectangle away and add it again. The view calls back through a class built at run time, with the
 * tooltip's own address as user data; the point is then hit tested and the text read. The tag and
 * the view that issued it are set and cleared together, so a rectangle must be removed before
 * another is added.
 */
#include "Vela/GUI/MacOSX/Widgets/CTooltipBase.h"

#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IWidget.h"
#include "Vela/GUI/IWindow.h"
#include "Vela/GUI/LightWidgetGeometry.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXCoordinates.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"
#include "Vela/Graphics/CFont.h"

namespace Vela::GUI::Widgets
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;
using Vela::Core::C2DPoint;
using Vela::Core::C2DRectangle;

constexpr char kOwnerClassName[] = "CTooltipBase_COSXTooltipOwner";
constexpr char kCallbackMember[] = "m_CallbackDataMember";

bool Contains(C2DRectangle const& rect, C2DPoint const& point)
{
    // Left and top edges count as inside, right and bottom edges do not: with x 10 and width 20,
    // 10 is in and 30 is out.
    return point.GetX() >= rect.GetX() && point.GetX() < rect.GetX() + rect.GetWidth() && point.GetY() >= rect.GetY() &&
           point.GetY() < rect.GetY() + rect.GetHeight();
}
}

CTooltipBase::CTooltipBase(Vela::Core::TIConstValue<char const*>& text)
    : m_Text(&text)
    , m_Font(std::make_unique<Vela::Graphics::CFont>(static_cast<Object*>(nullptr)))
{
    m_Owner = Platform::ObjC::CreateInstance(GetOwnerClass());
    Platform::ObjC::SetInstanceVariable(m_Owner, kCallbackMember, this);
    m_TextSubscription.Subscribe(&m_Text->GetValueChangedEventProvider(), &m_TextChanged);
}

CTooltipBase::~CTooltipBase()
{
    // The registered rectangle carries this object's address as user data, so it has to go first.
    Detach();
    // The native side may hold the owner a while longer: it must not reach this tooltip.
    Platform::ObjC::SetInstanceVariable(m_Owner, kCallbackMember, nullptr);
    SendNamed<void>(m_Owner, Selectors::kRelease);
}

bool CTooltipBase::CreateInLightWidget(ILightWidget& parent)
{
    // Attaching again moves the tooltip; without this the old rectangle would stay registered.
    Detach();
    m_LightWidget = &parent;
    m_Widget = parent.GetHostWidget();
    AddRect();
    SubscribePlacement();
    return m_Widget != nullptr;
}

bool CTooltipBase::CreateInWidget(IWidget& parent)
{
    Detach();
    m_Widget = &parent;
    AddRect();
    SubscribePlacement();
    return true;
}

bool CTooltipBase::CreateInWindow(IWindow& parent)
{
    // Without a content widget the function ends before any detaching, so an earlier attachment
    // stays as it was.
    IWidget* const content = parent.GetContentWidget();
    return content != nullptr && CreateInWidget(*content);
}

void CTooltipBase::SetFont(Vela::Graphics::IFont const& font)
{
    m_Font.reset(font.Clone());
}

Platform::ObjC::Class* CTooltipBase::GetOwnerClass()
{
    Vela::Core::CCharString name;
    name.Attach(OSXGUIUtils::GetUniqueClassName(kOwnerClassName));
    // A class name can be registered once per process, so later tooltips must find the class that
    // the first one built.
    if (Platform::ObjC::Class* const found = OSXGUIUtils::FindRuntimeClass(name.GetString()))
        return found;
    Platform::ObjC::Class* const built = OSXGUIUtils::AllocateRuntimeClass(name.GetString(), nullptr);
    OSXGUIUtils::AddObjCMethod(built, OSXGUIUtils::GetSelector(Selectors::kViewStringForToolTipPointUserData),
                               &CTooltipBase::ObjC_stringForToolTip);
    // Objective-C accepts new instance variables only between allocating a class and registering
    // it.
    Platform::ObjC::AddInstanceVariable(built, kCallbackMember, sizeof(void*), 3);
    return OSXGUIUtils::RegisterRuntimeClass(built) ? built : nullptr;
}

Object* CTooltipBase::ObjC_stringForToolTip(Object*, Platform::ObjC::Selector, Object* view, std::int64_t,
                                            Platform::ObjC::Point point, void* userData)
{
    // The user data is the pointer that AddRect handed over with the rectangle.
    auto const* const tooltip = static_cast<CTooltipBase const*>(userData);
    if (tooltip == nullptr || !tooltip->AnswersAt(view, point))
        return nullptr;
    // Read at the moment of asking, so a changed text needs no new rectangle; a null text becomes
    // an empty string.
    char const* const text = tooltip->m_Text->GetValue();
    return SendNamed<Object*>(OSXGUIUtils::ToNSString(text != nullptr ? text : ""), Selectors::kAutorelease);
}

bool CTooltipBase::AnswersAt(Object* view, Platform::ObjC::Point const& point) const
{
    C2DPoint const position = OSXGUIUtils::FromCocoaViewPoint(point, view);
    if (m_LightWidget != nullptr)
    {
        // The hit test wants coordinates relative to the light widget: with its origin at (40,
        // 20), the point (55, 26) is tested as (15, 6).
        C2DPoint const origin = m_LightWidget->GetPositionInWindow();
        if (!Contains({origin, m_LightWidget->GetSize()}, position) || !m_LightWidget->IsVisible())
            return false;
        return m_LightWidget->HitTest({position.GetX() - origin.GetX(), position.GetY() - origin.GetY()});
    }
    return m_Widget != nullptr && m_Widget->HitTest(position) && m_Widget->IsVisible();
}

void CTooltipBase::RemoveRect()
{
    // A null view means that nothing is registered, which makes repeated removal harmless.
    if (m_TagView == nullptr)
        return;
    // The tag means something only to the view that issued it, which need not be the widget's
    // present one.
    SendNamed<void>(m_TagView, Selectors::kRemoveToolTip, m_Tag);
    SendNamed<void>(m_TagView, Selectors::kRelease);
    m_TagView = nullptr;
    m_Tag = -1;
}

void CTooltipBase::AddRect()
{
    if (m_Widget == nullptr)
        return;
    Object* const view = m_Widget->GetNativeView();
    if (view == nullptr)
        return;
    C2DRectangle const area = m_LightWidget != nullptr ? GetLightWidgetVisibleRect(*m_LightWidget)
                                                       : C2DRectangle({0, 0}, m_Widget->GetSize());
    OSXGUIUtils::CAutoreleasePool const pool;
    m_Tag = SendNamed<std::int64_t>(view, Selectors::kAddToolTipRectOwnerUserData,
                                    OSXGUIUtils::ToCocoaViewRect(area, view), m_Owner, static_cast<void*>(this));
    // Kept until the rectangle goes: the widget may give its view up first.
    m_TagView = SendNamed<Object*>(view, Selectors::kRetain);
}

void CTooltipBase::PlaceToolTip()
{
    // AddRect overwrites the tag and the view, so the old rectangle must be removed while they
    // still name it.
    RemoveRect();
    // A light widget that was without a host may have found one.
    if (m_LightWidget != nullptr)
        m_Widget = m_LightWidget->GetHostWidget();
    AddRect();
}

// A light widget's rectangle lies in its host's own coordinates, which the host's size and
// place leave alone; following the light widget alone also leaves no subscription behind on a
// host that it trades for another.
void CTooltipBase::SubscribePlacement()
{
    IWidgetBase* const followed = m_LightWidget != nullptr ? static_cast<IWidgetBase*>(m_LightWidget) : m_Widget;
    if (followed == nullptr)
        return;
    // Both events run the same command, so a resize and a move each register the rectangle afresh.
    m_SizeSubscription.Subscribe(&followed->GetSizeChangedEvent(), &m_Placement);
    m_MovedSubscription.Subscribe(&followed->GetMovedEvent(), &m_Placement);
}

void CTooltipBase::Detach()
{
    RemoveRect();
    m_SizeSubscription.Reset();
    m_MovedSubscription.Reset();
    m_Widget = nullptr;
    m_LightWidget = nullptr;
}
}
