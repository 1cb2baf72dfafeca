#include "Vela/AppEngine/SkinModelUtilities.h"

#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/CSkinParser.h"

#include <string>
#include <vector>

namespace Vela::AppEngine
{
bool LoadSkinModelFile(char const* path, ISkinModel& model, Core::IMessageLog* log)
{
    CSkinParser parser(log);
    // Declared after the parser, so that it goes first.
    CSkinModelFactory factory(log, parser, model, nullptr);
    return factory.Parse(path, true);
}

bool LinkModelObjects(ISkinModel& target, ISkinModel& source, ISkinModelExposure const* filter)
{
    ISkinDynamicObjectsDictionary& exposed = source.GetExposedObjects();
    ISkinDynamicObjectsDictionary& objects = target.GetAllObjects();
    std::string prefix = source.GetName();
    if (!prefix.empty())
        prefix += '.';
    bool result = true;
    auto const entries = exposed.CreateIterator();
    auto const identifiers = exposed.CreateIdentifierIterator();
    for (entries->First(), identifiers->First(); !entries->IsEnd() && !identifiers->IsEnd();
         entries->Next(), identifiers->Next())
    {
        std::string const name = prefix + identifiers->GetValue();
        if (filter == nullptr || filter->GetCurveReferenceFlags(name.c_str()) != 0)
            result = objects.Add(name.c_str(), &entries->Get(), false) && result;
    }
    return result;
}

void DisconnectModelObjects(ISkinModel& target, ISkinModel const& source)
{
    // Copied first: the target may be the source, whose dictionary must not change under the
    // walk.
    std::vector<std::string> names;
    auto const identifiers = source.GetAllObjects().CreateIdentifierIterator();
    for (identifiers->First(); !identifiers->IsEnd(); identifiers->Next())
        names.emplace_back(identifiers->GetValue());
    for (std::string const& name : names)
        target.RemoveObject(name.c_str());
}
}
