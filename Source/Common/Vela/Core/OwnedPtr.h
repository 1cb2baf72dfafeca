#pragma once

namespace Vela::Core
{
// Owns one object through a pointer to its interface and deletes it with itself (nothing
// when null). Not copyable: there is one owner.
template <class Interface>
class OwnedPtr
{
public:
    explicit OwnedPtr(Interface* object = nullptr)
        : m_Object(object)
    {
    }

    ~OwnedPtr() { delete m_Object; }

    Interface* Get() const { return m_Object; }

    OwnedPtr(OwnedPtr const&) = delete;
    OwnedPtr& operator=(OwnedPtr const&) = delete;

private:
    Interface* m_Object;
};
}
