#pragma once

#include "CTestPropertyValue.h"
#include "Vela/Audio/Plugin/CaptureObjectFactoryKinds.h"
#include "Vela/Core/Containers/IValueVector.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/IEventProvider.h"
#include "Vela/Core/ILock.h"
#include "Vela/Core/INotify.h"
#include "Vela/Math/CConstantBinaryFunction.h"
#include "Vela/Math/CConstantFunction.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The four kinds of values as the typed factory tests see them: each makes a value from a
// small positive number, reads the number back from a value or from a copy, and frees a copy.
namespace Vela::Testing
{
// The factories that carry a kind across threads, under the plug-in's own names for them: the
// tests build those, so each name stays bound to its kind.
template <class FactoryType, class RefCountFactoryType, class FactoriesType, class RefCountFactoriesType>
struct TKindFactories
{
    using Factory = FactoryType;
    using RefCountFactory = RefCountFactoryType;
    using Factories = FactoriesType;
    using RefCountFactories = RefCountFactoriesType;
};

// What a kind names: its value as a filter shows it, its descriptions, and its factories (a
// TKindFactories).
template <class ValueType, class InfoType, class CInfoType, class KindFactories>
struct TKindTypes : KindFactories
{
    using Value = ValueType;
    using Info = InfoType;
    using CInfo = CInfoType;
};

// A kind whose values are objects behind Interface: a copy is a new object that its reader
// deletes, and Kind::Read reads the number from an object.
template <class Kind, class Interface, class InfoType, class CInfoType, class KindFactories>
struct TObjectKind : TKindTypes<Interface const&, InfoType, CInfoType, KindFactories>
{
    using Owned = std::unique_ptr<Interface>;

    static Interface const& View(Owned const& owned) { return *owned; }
    static int ReadCopy(Interface* copy) { return copy != nullptr ? Kind::Read(*copy) : -1; }
    static void Free(Interface* copy) { delete copy; }
};

struct CCurveKind
    : TObjectKind<
          CCurveKind, Vela::Math::IFunction, Vela::DataModel::Objects::IConstCurveInfo,
          Vela::DataModel::Objects::CCurveInfo,
          TKindFactories<Vela::Audio::Plugin::CMTCurveFactory, Vela::Audio::Plugin::CMTRefCountCurveFactory,
                         Vela::Audio::Plugin::CConstMTCurveFactories, Vela::Audio::Plugin::CMTRefCountCurveFactories>>
{
    // Functions are only the same when they are the same object.
    static constexpr bool kEqualContentIsSame = false;

    static Owned Make(int n) { return std::make_unique<Vela::Math::CConstantFunction>(n); }
    static int Read(Value value) { return static_cast<int>(value.Evaluate(0.0)); }
};

struct CSurfaceKind
    : TObjectKind<CSurfaceKind, Vela::Math::IBinaryFunction, Vela::DataModel::Objects::IConstSurfaceInfo,
                  Vela::DataModel::Objects::CSurfaceInfo,
                  TKindFactories<Vela::Audio::Plugin::CMTSurfaceFactory, Vela::Audio::Plugin::CMTRefCountSurfaceFactory,
                                 Vela::Audio::Plugin::CConstMTSurfaceFactories,
                                 Vela::Audio::Plugin::CMTRefCountSurfaceFactories>>
{
    static constexpr bool kEqualContentIsSame = false;

    static Owned Make(int n) { return std::make_unique<Vela::Math::CConstantBinaryFunction>(n); }
    static int Read(Value value) { return static_cast<int>(value.Evaluate(0.0, 0.0)); }
};

// Texts of n letters, so that no number is written as text.
struct CStringKind
    : TKindTypes<
          char const*, Vela::DataModel::Objects::IConstStringInfo, Vela::DataModel::Objects::CStringInfo,
          TKindFactories<Vela::Audio::Plugin::CMTStringFactory, Vela::Audio::Plugin::CMTRefCountStringFactory,
                         Vela::Audio::Plugin::CConstMTStringFactories, Vela::Audio::Plugin::CMTRefCountStringFactories>>
{
    using Owned = std::string;
    static constexpr bool kEqualContentIsSame = true;

    static Owned Make(int n) { return std::string(static_cast<std::size_t>(n), 'v'); }
    static Value View(Owned const& owned) { return owned.c_str(); }
    static int Read(Value value) { return value != nullptr ? static_cast<int>(std::strlen(value)) : -1; }
    static int ReadCopy(char* copy) { return Read(copy); }
    static void Free(char* copy) { delete[] copy; }
};

struct CCustomPropertyKind
    : TObjectKind<CCustomPropertyKind, Vela::DataModel::Objects::IDynamicPropertyValue,
                  Vela::DataModel::Objects::IConstCustomPropertyInfo, Vela::DataModel::Objects::CCustomPropertyInfo,
                  TKindFactories<Vela::Audio::Plugin::CMTCustomPropertyFactory,
                                 Vela::Audio::Plugin::CMTRefCountCustomPropertyFactory,
                                 Vela::Audio::Plugin::CConstMTCustomPropertyFactories,
                                 Vela::Audio::Plugin::CMTRefCountCustomPropertyFactories>>
{
    static constexpr bool kEqualContentIsSame = true;

    static Owned Make(int n) { return std::make_unique<CTestPropertyValue>(n); }
    static int Read(Value value) { return CTestPropertyValue::ContentOf(value); }
};

// A filter's descriptions of one kind, named "in0", "in1"…
template <class Kind>
class TInfoList : public Vela::Containers::IConstVector<typename Kind::Info>
{
public:
    explicit TInfoList(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Infos.push_back(std::make_unique<typename Kind::CInfo>());
            m_Infos.back()->SetName(("in" + std::string(1, static_cast<char>('0' + i))).c_str());
        }
    }
    int GetCount() const override { return static_cast<int>(m_Infos.size()); }
    typename Kind::Info const& GetAt(int index) const override { return *m_Infos[static_cast<std::size_t>(index)]; }
    typename Kind::CInfo& Edit(int index) { return *m_Infos[static_cast<std::size_t>(index)]; }

private:
    std::vector<std::unique_ptr<typename Kind::CInfo>> m_Infos;
};

// A filter's own values of one kind, which the filter keeps owning.
template <class Kind>
class TValueList : public Vela::Containers::IConstValueVector<typename Kind::Value>
{
public:
    void Add(int n) { m_Values.push_back(Kind::Make(n)); }
    int GetCount() const override { return static_cast<int>(m_Values.size()); }
    typename Kind::Value GetValue(int index) const override
    {
        return Kind::View(m_Values[static_cast<std::size_t>(index)]);
    }

private:
    std::vector<typename Kind::Owned> m_Values;
};

// A lock that counts how often it is taken and how deep it is held; one thread at a time.
class CCountingLock : public Vela::Core::ILock
{
public:
    void Lock() override
    {
        ++m_Locks;
        ++m_Depth;
    }
    void Unlock() override { --m_Depth; }
    int GetLockCount() const { return m_Locks; }
    int GetDepth() const { return m_Depth; }

private:
    int m_Locks = 0;
    int m_Depth = 0;
};

// Counts the notifications of one provider, noting whether a given lock was held at any of
// them; unsubscribes when it goes.
class CCountingListener : public Vela::Core::INotify
{
public:
    explicit CCountingListener(Vela::Core::IEventProvider& provider, CCountingLock const* lock = nullptr)
        : m_Provider(provider)
        , m_Lock(lock)
    {
        m_Provider.AddListener(this);
    }
    ~CCountingListener() override
    {
        Vela::Core::INotify* self = this;
        m_Provider.RemoveListener(self, false);
    }

    void OnNotify() override
    {
        m_Count.fetch_add(1);
        if (m_Lock != nullptr && m_Lock->GetDepth() != 0)
            m_NotifiedUnderLock = true;
    }
    // The count so far, starting again from zero.
    int Take() { return m_Count.exchange(0); }
    bool WasNotifiedUnderLock() const { return m_NotifiedUnderLock; }

    CCountingListener(CCountingListener const&) = delete;
    CCountingListener& operator=(CCountingListener const&) = delete;

private:
    Vela::Core::IEventProvider& m_Provider;
    CCountingLock const* m_Lock;
    std::atomic<int> m_Count{0};
    bool m_NotifiedUnderLock = false;
};
}
