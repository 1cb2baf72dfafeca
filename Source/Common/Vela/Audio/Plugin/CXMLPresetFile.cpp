#include "Vela/Audio/Plugin/CXMLPresetFile.h"

#include "Vela/Audio/Plugin/IPresetOwner.h"

namespace Vela::Audio::Plugin
{
CXMLPresetFile::CXMLPresetFile()
    : m_index(-1)
    , m_owner(nullptr)
{
}

void CXMLPresetFile::SetOwner(IPresetOwner* owner)
{
    m_owner = owner;
}

void CXMLPresetFile::SetFile(int index, char const* path)
{
    m_index = index;
    m_path = Vela::System::CFilePath(path);
    m_name.Attach(m_path.GetNameWithoutExtension());
}

char const* CXMLPresetFile::GetName() const
{
    return m_name.GetString();
}

bool CXMLPresetFile::Apply()
{
    if (m_owner == nullptr)
        return false;
    m_owner->SetCurrentProgram(m_index);
    return m_owner->LoadPresetFromFile(m_path.GetString());
}
}
