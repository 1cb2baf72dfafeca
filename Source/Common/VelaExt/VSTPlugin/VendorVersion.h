#pragma once

// The number a VST 2 host shows as the plug-in's version, made from the product's version text.
// Thread: any. Allocates nothing; no lock, no log, no file.
namespace VelaExt::VSTPlugin
{
// "4.1" gives 4100: the first part counts thousands and each further part fills the next
// decimal places as its digits stand ("4.12" 4120, "4.05" 4050, "4.1.2" 4120). A part that does
// not start with a number counts as 0; a null or empty text gives 0. The result saturates at
// the limits of the host's 32-bit number.
int ParseVendorVersion(char const* versionText);
}
