/*
 * Gives the fixed iOS answers: the caller's own default for reads, -1 for memory, and no event
 * after a request.
 */
#include "core/tools/ovik_tools_ios.h"

namespace Kestrova::Tools {

std::string OvikToolsIOS::GetValue(const std::string&, const std::string& default_value) { return default_value; }

void OvikToolsIOS::RequestDeviceId() {}

void OvikToolsIOS::RequestInstallReferer() {}

int OvikToolsIOS::GetCurrentlyUsedMemory() { return -1; }

int OvikToolsIOS::GetTotalAvailableMemory() { return -1; }

}  // namespace Kestrova::Tools
