/*
 * Holds a preset's list index, path and name and leaves the loading to the owner, so SetOwner must
 * come before an Apply that is to load anything.
 */
#include "Vela/Audio/Plugin/CXMLPresetFile.h"

#include "Vela/Audio/Plugin/IPresetOwner.h"

namespace Vela::Audio::Plugin
{
CXMLPresetFile::CXMLPresetFile()
    : m_Index(-1)
    , m_Owner(nullptr)
{
}

void CXMLPresetFile::SetOwner(IPresetOwner* owner)
{
    m_Owner = owner;
}

void CXMLPresetFile::SetFile(int index, char const* path)
{
    m_Index = index;
    m_Path = Vela::System::CFilePath(path);
    // Derived from m_Path, so the path has to be assigned first.
    m_Name.Attach(m_Path.GetNameWithoutExtension());
}

char const* CXMLPresetFile::GetName() const
{
    return m_Name.GetString();
}

CPresetResult CXMLPresetFile::Apply()
{
    if (m_Owner == nullptr)
        return {};
    return m_Owner->ApplyPresetFile(m_Index, m_Path.GetString());
}
}
