/*
 * Ties a model's state to one XML file. The constructor reads the file into the model and then
 * subscribes Save to the model's state-changed event, so that from then on each such event writes
 * a new document. Reading and writing use the same root and object name, which is how a saved
 * state is found again.
 */
#include "Vela/Audio/Plugin/CGlobalModelAutoLoadSaveUtility.h"

#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/System/CFilePath.h"

namespace Vela::Audio::Plugin
{
namespace
{
char const kGlobalRootName[] = "Global";

// Model names are free text, so objects are named by an attribute rather than by their tag.
Serialization::CXmlDataObject MakeDocument()
{
    return Serialization::CXmlDataObject(kGlobalRootName, Serialization::CXmlDataObject::ELayout::TypedElements);
}
}

Core::CCharString CGlobalModelAutoLoadSaveUtility::MakeStateFilePath(char const* folder, char const* modelName,
                                                                     char const* modelFilePath)
{
    Core::CCharString const fullName(modelName);
    Core::CCharString name;
    // For "Pads/Warm" the last '/' is at 4, so characters 5 to 8 give "Warm" and the file is
    // "Warm.xml".
    fullName.GetSubString(fullName.ReverseFindChar('/') + 1, fullName.GetLength() - 1, name);
    // A name such as "Pads/" leaves nothing after the slash and would otherwise give a file called
    // just ".xml".
    if (name.GetLength() == 0 || name == "." || name == "..")
    {
        char* const fileName = System::CFilePath(modelFilePath).GetName();
        name = Core::CCharString(fileName, true);
    }
    name.Append(".xml", false);
    System::CFilePath path(folder);
    path.Append(name);
    return Core::CCharString(path.GetString());
}

CGlobalModelAutoLoadSaveUtility::CGlobalModelAutoLoadSaveUtility(AppEngine::ISkinModel& model, char const* filePath)
    : m_Model(model)
    , m_FilePath(filePath)
    , m_ObjectName(model.GetName())
{
    // Unlike the file name, the object name keeps the model's whole name, slashes included.
    if (m_ObjectName.GetLength() == 0)
        m_ObjectName = Core::CCharString(System::CFilePath(filePath).GetNameWithoutExtension(), true);

    Serialization::CXmlDataObject document = MakeDocument();
    if (document.LoadFromFile(m_FilePath))
        document.ReadObject(m_ObjectName, m_Model);
    // Subscribed after the restore, so that events raised while the file is being read do not
    // start a save of a half-restored model.
    m_SaveSubscription.Subscribe(&m_Model.GetStateChangedEvent(), &m_SaveCommand);
}

void CGlobalModelAutoLoadSaveUtility::Save()
{
    // Held from reading the model until the file is written; locking the write alone would let an
    // older state land on a newer one.
    Core::CAutoLock const lock(&m_SaveLock);
    Serialization::CXmlDataObject document = MakeDocument();
    // A document that could not be filled completely is not saved over the existing file.
    if (document.WriteObject(m_ObjectName, m_Model))
        document.SaveToFile(m_FilePath);
}
}
