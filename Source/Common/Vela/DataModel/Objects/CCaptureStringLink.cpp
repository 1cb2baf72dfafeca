/*
 * Gives the text-to-text link its constructor and its compiled base templates; the copying itself
 * is inherited.
 */
#include "Vela/DataModel/Objects/CCaptureStringLink.h"

namespace Vela::DataModel
{
// Provides the instantiation that the header's extern declaration keeps other including units from
// generating.
template class TBaseCaptureObjectLink<TIConstCaptureObject<char const*, Objects::IConstStringInfo>,
                                      TICaptureObject<char const*, Objects::IConstStringInfo>>;
template class TCaptureObjectLink<TIConstCaptureObject<char const*, Objects::IConstStringInfo>,
                                  TICaptureObject<char const*, Objects::IConstStringInfo>>;
}

namespace Vela::DataModel::Objects
{
CCaptureStringLink::CCaptureStringLink(CSource* source, CTarget* target)
    : TCaptureObjectLink(source, target)
{
}
}
