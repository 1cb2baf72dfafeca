/*
 * Default editor behaviour, in which the stored parent window is the whole open state: open sets
 * it, close clears it and isOpen tests it.
 */
#include "Platform/VST2/AEffEditor.h"

#include "Platform/VST2/ERect.h"

namespace Platform::VST2
{
AEffEditor::AEffEditor(AudioEffect* effect)
    : m_Effect(effect)
    , m_SystemWindow(nullptr)
{
}

AEffEditor::~AEffEditor() = default;

AudioEffect* AEffEditor::getEffect()
{
    return m_Effect;
}

bool AEffEditor::getRect(ERect** rect)
{
    *rect = nullptr;
    return false;
}

bool AEffEditor::open(void* parent)
{
    m_SystemWindow = parent;
    // The window is stored all the same: isOpen answers true after this, unless parent was null.
    return false;
}

void AEffEditor::close()
{
    m_SystemWindow = nullptr;
}

bool AEffEditor::isOpen()
{
    return m_SystemWindow != nullptr;
}

void AEffEditor::idle() {}

void* AEffEditor::getSystemWindow() const
{
    return m_SystemWindow;
}

void AEffEditor::setSystemWindow(void* window)
{
    m_SystemWindow = window;
}
}
