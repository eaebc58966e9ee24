#include "engine/render/gl/MesaDriver.h"

#include <dlfcn.h>

namespace eng::gl {

void pinMesaDriver() {
    static bool done = false;
    if (done) return;
    done = true;
    const char* candidates[] = {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so",
                                "swrast_dri.so"};
    for (const char* path : candidates)
        if (dlopen(path, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE)) return;
}

} // namespace eng::gl
