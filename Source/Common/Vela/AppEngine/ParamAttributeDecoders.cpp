/*
 * Turns the attribute texts that describe a parameter into the integer codes of the data model.
 * One function compares the text with three type words in place, the other walks a keyword table.
 * Both look the attribute up under the name the caller passes and keep no state. Neither can fail:
 * a text they do not know ends in the same default code as a missing attribute, so a caller cannot
 * tell the two apart.
 */
#include "Vela/AppEngine/ParamAttributeDecoders.h"

#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/DataModel/Objects/ParamValueCurves.h"

#include <cstring>

namespace Vela::AppEngine
{
namespace
{
// One row of the table below. Whole words are compared, so "exp" never takes the row of "exp1" and
// the order of the rows is free.
struct CResponseKeyword
{
    char const* keyword;
    int curve;
};

// The skins' own words, which are not the names settings files store the codes under.
constexpr CResponseKeyword kResponseKeywords[] = {
    {"exp", DataModel::Objects::kParamValueCurveExp},
    {"log", DataModel::Objects::kParamValueCurveLog},
    {"exp1", DataModel::Objects::kParamValueCurveExp1},
    {"log1", DataModel::Objects::kParamValueCurveLog1},
    {"exp2", DataModel::Objects::kParamValueCurveExp2},
    {"log2", DataModel::Objects::kParamValueCurveLog2},
    {"exp3", DataModel::Objects::kParamValueCurveExp3},
    {"log3", DataModel::Objects::kParamValueCurveLog3},
    {"square", DataModel::Objects::kParamValueCurveSquare},
    {"square_root", DataModel::Objects::kParamValueCurveSquareRoot},
};
}

int ParseParamType(Containers::IConstNamedAttributes const& attributes, char const* name)
{
    char const* const type = attributes.GetValue(name);
    if (type == nullptr)
        return DataModel::Objects::kParamTypeReal;
    if (std::strcmp(type, "boolean") == 0)
        return DataModel::Objects::kParamTypeBoolean;
    if (std::strcmp(type, "integer") == 0 || std::strcmp(type, "enumeration") == 0)
        return DataModel::Objects::kParamTypeInteger;
    return DataModel::Objects::kParamTypeReal;
}

int ParseParamResponse(Containers::IConstNamedAttributes const& attributes, char const* name)
{
    char const* const response = attributes.GetValue(name);
    // An absent attribute must skip the loop, since strcmp may not be given null.
    if (response != nullptr)
    {
        for (CResponseKeyword const& entry : kResponseKeywords)
        {
            if (std::strcmp(response, entry.keyword) == 0)
                return entry.curve;
        }
    }
    return DataModel::Objects::kParamValueCurveLinear;
}
}
