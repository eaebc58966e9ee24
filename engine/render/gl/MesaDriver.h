// Keeps Mesa's driver mapped for the life of the process.
//
// Mesa unloads its driver (swrast_dri.so) when the last display closes, after which LeakSanitizer
// cannot attribute the driver's allocations to any module and reports them as leaks. Loading it once
// more with RTLD_NODELETE before any context exists keeps it mapped. Harmless when the driver is
// elsewhere or not Mesa's: the call then does nothing.
#pragma once

namespace eng::gl {

void pinMesaDriver();

} // namespace eng::gl
