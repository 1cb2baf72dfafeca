#pragma once

#include "Vela/AppEngine/CParsedTemplateNodeInstance.h"

namespace Vela::AppEngine
{
// The stop at an inner-content marker: continuing it finishes at once, emitting nothing.
class CParsedTemplateContentNodeInstance : public CParsedTemplateNodeInstance
{
public:
    using CParsedTemplateNodeInstance::CParsedTemplateNodeInstance;

    bool Continue(Vela::Containers::IConstNamedAttributes const&) override { return true; }
};
}
