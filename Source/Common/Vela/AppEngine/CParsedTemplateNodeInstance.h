#pragma once

#include <memory>

namespace Vela::Containers
{
class IConstNamedAttributes;
}

namespace Vela::AppEngine
{
class CTemplateNode;
class IParserElementHandler;

// The emission of one recorded element and its children, which can stop at an
// inner-content marker and go on later. Refers to its node and handler without owning
// them; both must outlive it.
class CParsedTemplateNodeInstance
{
public:
    CParsedTemplateNodeInstance(CTemplateNode const& node, IParserElementHandler& handler);
    virtual ~CParsedTemplateNodeInstance();
    CParsedTemplateNodeInstance(CParsedTemplateNodeInstance const&) = delete;
    CParsedTemplateNodeInstance& operator=(CParsedTemplateNodeInstance const&) = delete;

    // Opens the element on the first run, emits children until one stops, and closes
    // the element after the last. True when the element has been closed. The handler's
    // answers are not looked at: a refused element's children are still emitted.
    virtual bool Continue(Vela::Containers::IConstNamedAttributes const& parameters);

protected:
    // Goes on with the stopped child, then emits the next children until one stops.
    // True when every child has finished.
    bool ContinueChildren(Vela::Containers::IConstNamedAttributes const& parameters);

    CTemplateNode const& m_Node;
    IParserElementHandler& m_Handler;

private:
    bool m_Opened = false;
    int m_NextChild = 0;
    std::unique_ptr<CParsedTemplateNodeInstance> m_StoppedChild;
};
}
