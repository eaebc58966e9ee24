// Pictures reach the decoders from content and from the host (camera pictures, saved files): any bytes
// must decode or be refused without a crash, a leak or undefined behaviour.
#include "engine/base/Log.h"
#include "engine/image/Image.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::setLogLevel(eng::LogLevel::None), true);
    (void)quiet;
    auto image = eng::RefPtr<eng::Image>::adopt(new eng::Image);
    if (!image->initWithData(data, size)) return 0;
    // Small results also go through the encoders and the pixel operations.
    if (std::size_t(image->width()) * image->height() <= 64 * 64) {
        (void)image->encodePng();
        (void)image->encodeJpeg(50);
        image->flipVertical();
        image->unpremultiplyAlpha();
        (void)image->pixel(image->width() - 1, image->height() - 1);
    }
    return 0;
}
