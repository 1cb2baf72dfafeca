#pragma once

#include "Vela/AppEngine/ISkinCollectionItemFactory.h"
#include "Vela/Core/Containers/CNamedAttributes.h"

#include <memory>
#include <vector>

namespace Vela::AppEngine
{
class CForEachSkinCollection;
class CSkinCollection;
class CSkinModelFactory;

// The model factory's handlers of COLLECTION and FOREACH in both passes. The pre-parse pass
// replays each recorded content once, with "[*]" for the item index, so that the names the
// items will use are referenced. The build pass registers the collection, publishes its
// ".count" when referenced, queues its count (COLLECTION) or its sources (FOREACH) for the
// link pass, and at the closing tag attaches a model item factory to it. The factory owns it.
// Thread: the one that runs the factory's passes; no lock.
class CCollectionElements
{
public:
    // Borrows the factory.
    explicit CCollectionElements(CSkinModelFactory& factory);
    ~CCollectionElements();

    void RegisterBuildHandlers();
    void RegisterPreParseHandlers();

    // Attach an item factory to the collection whose element is open, which takes it, and
    // forget that collection; without one the item factory is deleted. Always true.
    bool SetCollectionItemFactory(std::unique_ptr<ISkinCollectionItemFactory> itemFactory);
    bool SetForEachItemFactory(std::unique_ptr<ISkinCollectionItemFactory> itemFactory);
    // Whether an element of the kind is open with a collection that takes an item factory.
    bool IsCollectionOpen() const { return m_CurrentCollection != nullptr; }
    bool IsForEachOpen() const { return m_CurrentForEach != nullptr; }

    CCollectionElements(CCollectionElements const&) = delete;
    CCollectionElements& operator=(CCollectionElements const&) = delete;

private:
    using COpenHandler = bool (CCollectionElements::*)(Containers::IConstNamedAttributes const&);
    using CCloseHandler = bool (CCollectionElements::*)();

    // Build pass.
    bool OnOpenCollection(Containers::IConstNamedAttributes const& attributes);
    bool OnCloseCollection();
    bool OnOpenForEach(Containers::IConstNamedAttributes const& attributes);
    bool OnCloseForEach();
    // Pre-parse pass.
    bool OnPreParseOpen(Containers::IConstNamedAttributes const& attributes);
    bool OnPreParseCloseCollection();
    bool OnPreParseCloseForEach();

    void Register(char const* tag, COpenHandler open, CCloseHandler close);
    // The model item factory for the content recorded since the opening tag; null when
    // nothing was recorded.
    std::unique_ptr<ISkinCollectionItemFactory> TakeRecordedContent() const;
    // Publishes id + ".count" over the collection when the name is referenced.
    bool PublishCount(char const* identifier, CSkinCollection& collection, int min, int max, int count) const;
    bool PublishCount(char const* identifier, CForEachSkinCollection& collection) const;
    // Replays the recorded content once, the item variables standing for every index.
    void ReplayForReferences(bool forEach);

    CSkinModelFactory* m_Factory;
    CSkinCollection* m_CurrentCollection = nullptr;
    CForEachSkinCollection* m_CurrentForEach = nullptr;
    // The attributes of the pre-parsed elements whose content is being recorded, handed to the
    // parser as the recording's user data.
    std::vector<std::unique_ptr<Containers::CNamedAttributes>> m_RecordedElements;
};
}
