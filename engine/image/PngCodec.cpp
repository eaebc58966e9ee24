// libpng reports errors by longjmp. Every function here that calls setjmp is split so that no object
// with a destructor lives in a frame the jump can skip: the setjmp frames hold only plain C state
// (the job structs), and the buffers with destructors belong to the callers, above the jump target.
#include "engine/image/ImageCodecs.h"

#include "engine/base/Log.h"
#include "engine/image/Image.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace eng::codec {

namespace {

constexpr const char* kCategory = "Image";

struct PngReadJob {
    const uint8_t* bytes;
    std::size_t size;
    std::size_t offset;
    png_structp png;
    png_infop info;
    png_uint_32 width;
    png_uint_32 height;
    bool hasAlpha;
    char error[256];
};

struct PngWriteJob {
    uint8_t* out; // malloc'd, grown by the write callback
    std::size_t size;
    std::size_t capacity;
    char error[256];
};

void onPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(error, 256, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp message) {
    ENG_LOG_DEBUG(kCategory, "libpng: %s", message ? message : "");
}

void readFromMemory(png_structp png, png_bytep out, std::size_t count) {
    auto* job = static_cast<PngReadJob*>(png_get_io_ptr(png));
    if (job->size - job->offset < count) png_error(png, "file is truncated");
    std::memcpy(out, job->bytes + job->offset, count);
    job->offset += count;
}

void writeToMemory(png_structp png, png_bytep data, std::size_t count) {
    auto* job = static_cast<PngWriteJob*>(png_get_io_ptr(png));
    if (job->capacity - job->size < count) {
        std::size_t capacity = job->capacity ? job->capacity : 65536;
        while (capacity - job->size < count)
            capacity *= 2;
        auto* grown = static_cast<uint8_t*>(std::realloc(job->out, capacity));
        if (!grown) png_error(png, "out of memory");
        job->out = grown;
        job->capacity = capacity;
    }
    std::memcpy(job->out + job->size, data, count);
    job->size += count;
}

void flushNothing(png_structp) {}

// Reads the header and sets up the conversion to 8-bit RGBA. Leaves png/info for readPngRows.
bool readPngHeader(PngReadJob* job) {
    job->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job->error, onPngError, onPngWarning);
    if (!job->png) return false;
    job->info = png_create_info_struct(job->png);
    if (!job->info) return false;
    if (setjmp(png_jmpbuf(job->png))) return false;

    png_set_read_fn(job->png, job, readFromMemory);
    png_read_info(job->png, job->info);
    job->width = png_get_image_width(job->png, job->info);
    job->height = png_get_image_height(job->png, job->info);
    if (!Image::withinLimits(job->width, job->height)) return true; // the caller refuses it

    int colourType = png_get_color_type(job->png, job->info);
    int bitDepth = png_get_bit_depth(job->png, job->info);
    bool transparency = png_get_valid(job->png, job->info, PNG_INFO_tRNS) != 0;
    job->hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparency;

    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(job->png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(job->png);
    if (transparency) png_set_tRNS_to_alpha(job->png);
    if (bitDepth == 16) png_set_scale_16(job->png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(job->png);
    if (!job->hasAlpha) png_set_filler(job->png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(job->png);
    png_read_update_info(job->png, job->info);

    if (png_get_rowbytes(job->png, job->info) != std::size_t(job->width) * 4)
        png_error(job->png, "unexpected row layout after conversion");
    return true;
}

bool readPngRows(PngReadJob* job, png_bytepp rows) {
    if (setjmp(png_jmpbuf(job->png))) return false;
    png_read_image(job->png, rows);
    // Reading to the end checks the remaining chunks, so a file cut after its pixels is refused too.
    png_read_end(job->png, nullptr);
    return true;
}

bool writePng(PngWriteJob* job, png_bytepp rows, int width, int height, int channels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, job->error, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, job, writeToMemory, flushNothing);
    png_set_IHDR(png, info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::optional<DecodedPixels> decodePng(const uint8_t* bytes, std::size_t size) {
    PngReadJob job{};
    job.bytes = bytes;
    job.size = size;
    std::optional<DecodedPixels> result;
    if (!readPngHeader(&job)) {
        ENG_LOG_WARN(kCategory, "PNG refused: %s", job.error[0] ? job.error : "cannot start libpng");
    } else if (!Image::withinLimits(job.width, job.height)) {
        ENG_LOG_ERROR(kCategory, "PNG of %u x %u refused: larger than %d pixels a side or %zu MiB",
                      unsigned(job.width), unsigned(job.height), Image::kMaxDimension,
                      Image::kMaxDecodedBytes >> 20);
    } else {
        try {
            DecodedPixels pixels;
            pixels.width = int(job.width);
            pixels.height = int(job.height);
            pixels.hasAlpha = job.hasAlpha;
            pixels.rgba.resize(std::size_t(job.width) * job.height * 4);
            std::vector<png_bytep> rows(job.height);
            for (png_uint_32 y = 0; y < job.height; ++y)
                rows[y] = pixels.rgba.data() + std::size_t(y) * job.width * 4;
            if (readPngRows(&job, rows.data()))
                result = std::move(pixels);
            else
                ENG_LOG_WARN(kCategory, "PNG refused: %s", job.error);
        } catch (const std::bad_alloc&) {
            ENG_LOG_ERROR(kCategory, "PNG of %u x %u: out of memory", unsigned(job.width),
                          unsigned(job.height));
        }
    }
    if (job.png) png_destroy_read_struct(&job.png, job.info ? &job.info : nullptr, nullptr);
    return result;
}

std::optional<std::vector<uint8_t>> encodePng(const uint8_t* pixels, int width, int height, int channels) {
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return std::nullopt;
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(pixels + std::size_t(y) * width * channels); // libpng only reads them
    PngWriteJob job{};
    std::optional<std::vector<uint8_t>> result;
    if (writePng(&job, rows.data(), width, height, channels))
        result.emplace(job.out, job.out + job.size);
    else
        ENG_LOG_WARN(kCategory, "PNG encoding failed: %s", job.error[0] ? job.error : "cannot start libpng");
    std::free(job.out);
    return result;
}

} // namespace eng::codec
