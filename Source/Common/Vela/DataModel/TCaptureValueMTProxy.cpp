/*
 * Compiles the read-only and writable multi-thread proxies once for parameters (double) and
 * strings (char const*), matching the header's extern declarations.
 */
#include "Vela/DataModel/TCaptureValueMTProxy.h"

namespace Vela::DataModel
{
template class TConstCaptureValueMTProxy<double, Objects::IConstParamInfo, CMTProxyParamValues>;
template class TCaptureValueMTProxy<double, Objects::IConstParamInfo, CMTProxyParamValues>;
template class TConstCaptureValueMTProxy<char const*, Objects::IConstStringInfo, CMTProxyTextValues>;
template class TCaptureValueMTProxy<char const*, Objects::IConstStringInfo, CMTProxyTextValues>;
}
