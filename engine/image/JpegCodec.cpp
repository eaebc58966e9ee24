// libjpeg reports errors by longjmp; as in the PNG codec, the setjmp frames hold only plain C state and
// every buffer with a destructor lives in the caller, above the jump target.
#include "engine/image/ImageCodecs.h"

#include "engine/base/Log.h"
#include "engine/image/Image.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>
#include <new>

namespace eng::codec {

namespace {

constexpr const char* kCategory = "Image";
// A crafted progressive file can hold thousands of tiny scans that each cost a full pass over the
// coefficients; real encoders write about ten.
constexpr int kMaxScans = 500;
// libjpeg's own working memory (progressive pictures keep all coefficients: 384 MiB at 8192 x 8192 4:4:4).
constexpr long kMaxLibjpegMemory = 512L << 20;

struct JpegErrorManager {
    jpeg_error_mgr base; // first, so libjpeg's pointer to it is a pointer to this
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

struct JpegReadJob {
    jpeg_decompress_struct info;
    JpegErrorManager error;
    jpeg_progress_mgr progress;
    bool created;
    bool cmyk;
    bool invertedCmyk;
};

struct JpegWriteJob {
    jpeg_compress_struct info;
    JpegErrorManager error;
    unsigned char* out; // malloc'd by jpeg_mem_dest
    unsigned long size;
    bool created;
};

[[noreturn]] void onJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegErrorManager*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

void onJpegMessage(j_common_ptr info, int level) {
    // A file cut short makes libjpeg pad it with grey and only warn; a truncated picture is refused.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) onJpegError(info);
    if (level < 0) {
        char text[JMSG_LENGTH_MAX];
        info->err->format_message(info, text);
        ENG_LOG_DEBUG(kCategory, "libjpeg: %s", text);
    }
}

void onJpegProgress(j_common_ptr info) {
    if (!info->is_decompressor) return;
    auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->input_scan_number > kMaxScans) {
        auto* error = reinterpret_cast<JpegErrorManager*>(info->err);
        std::snprintf(error->message, sizeof error->message, "more than %d scans", kMaxScans);
        std::longjmp(error->jump, 1);
    }
}

void installErrorHandler(JpegErrorManager* error) {
    jpeg_std_error(&error->base);
    error->base.error_exit = onJpegError;
    error->base.emit_message = onJpegMessage;
    error->message[0] = 0;
}

bool readJpegHeader(JpegReadJob* job, const uint8_t* bytes, std::size_t size) {
    job->info.err = &job->error.base;
    installErrorHandler(&job->error);
    if (setjmp(job->error.jump)) return false;
    jpeg_create_decompress(&job->info);
    job->created = true;
    job->info.mem->max_memory_to_use = kMaxLibjpegMemory;
    job->progress.progress_monitor = onJpegProgress;
    job->info.progress = &job->progress;
    jpeg_mem_src(&job->info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&job->info, TRUE);
    job->cmyk = job->info.jpeg_color_space == JCS_CMYK || job->info.jpeg_color_space == JCS_YCCK;
    // Adobe's encoders store CMYK inverted and mark it with their APP14 segment.
    job->invertedCmyk = job->cmyk && job->info.saw_Adobe_marker;
    job->info.out_color_space = job->cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    return true;
}

bool readJpegRows(JpegReadJob* job, uint8_t* out) {
    if (setjmp(job->error.jump)) return false;
    jpeg_start_decompress(&job->info);
    if (job->info.output_components != 4) {
        std::snprintf(job->error.message, sizeof job->error.message, "unexpected %d output components",
                      job->info.output_components);
        return false;
    }
    const std::size_t stride = std::size_t(job->info.output_width) * 4;
    while (job->info.output_scanline < job->info.output_height) {
        JSAMPROW row = out + stride * job->info.output_scanline;
        jpeg_read_scanlines(&job->info, &row, 1);
    }
    jpeg_finish_decompress(&job->info);
    return true;
}

bool writeJpeg(JpegWriteJob* job, const uint8_t* rgba, int width, int height, int quality) {
    job->info.err = &job->error.base;
    installErrorHandler(&job->error);
    if (setjmp(job->error.jump)) return false;
    jpeg_create_compress(&job->info);
    job->created = true;
    jpeg_mem_dest(&job->info, &job->out, &job->size);
    job->info.image_width = JDIMENSION(width);
    job->info.image_height = JDIMENSION(height);
    job->info.input_components = 4;
    job->info.in_color_space = JCS_EXT_RGBX; // the fourth byte is skipped: JPEG has no alpha
    jpeg_set_defaults(&job->info);
    jpeg_set_quality(&job->info, quality, TRUE);
    jpeg_start_compress(&job->info, TRUE);
    const std::size_t stride = std::size_t(width) * 4;
    while (job->info.next_scanline < job->info.image_height) {
        // libjpeg's row type is not const, but compression only reads the rows.
        JSAMPROW row = const_cast<JSAMPROW>(rgba + stride * job->info.next_scanline);
        jpeg_write_scanlines(&job->info, &row, 1);
    }
    jpeg_finish_compress(&job->info);
    return true;
}

void cmykToRgba(uint8_t* pixels, std::size_t count, bool inverted) {
    for (std::size_t i = 0; i < count; ++i) {
        uint8_t* p = pixels + i * 4;
        unsigned c = p[0], m = p[1], y = p[2], k = p[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        p[0] = uint8_t((c * k + 127) / 255);
        p[1] = uint8_t((m * k + 127) / 255);
        p[2] = uint8_t((y * k + 127) / 255);
        p[3] = 255;
    }
}

} // namespace

std::optional<DecodedPixels> decodeJpeg(const uint8_t* bytes, std::size_t size) {
    auto* job = new (std::nothrow) JpegReadJob{};
    if (!job) return std::nullopt;
    std::optional<DecodedPixels> result;
    if (!readJpegHeader(job, bytes, size)) {
        ENG_LOG_WARN(kCategory, "JPEG refused: %s", job->error.message);
    } else if (!Image::withinLimits(job->info.image_width, job->info.image_height)) {
        ENG_LOG_ERROR(kCategory, "JPEG of %u x %u refused: larger than %d pixels a side or %zu MiB",
                      unsigned(job->info.image_width), unsigned(job->info.image_height), Image::kMaxDimension,
                      Image::kMaxDecodedBytes >> 20);
    } else {
        try {
            DecodedPixels pixels;
            pixels.width = int(job->info.image_width);
            pixels.height = int(job->info.image_height);
            pixels.rgba.resize(std::size_t(pixels.width) * pixels.height * 4);
            if (readJpegRows(job, pixels.rgba.data())) {
                if (job->cmyk) cmykToRgba(pixels.rgba.data(), pixels.rgba.size() / 4, job->invertedCmyk);
                result = std::move(pixels);
            } else {
                ENG_LOG_WARN(kCategory, "JPEG refused: %s", job->error.message);
            }
        } catch (const std::bad_alloc&) {
            ENG_LOG_ERROR(kCategory, "JPEG of %u x %u: out of memory", unsigned(job->info.image_width),
                          unsigned(job->info.image_height));
        }
    }
    if (job->created) jpeg_destroy_decompress(&job->info);
    delete job;
    return result;
}

std::optional<std::vector<uint8_t>> encodeJpeg(const uint8_t* rgba, int width, int height, int quality) {
    if (!rgba || width <= 0 || height <= 0) return std::nullopt;
    auto* job = new (std::nothrow) JpegWriteJob{};
    if (!job) return std::nullopt;
    std::optional<std::vector<uint8_t>> result;
    if (writeJpeg(job, rgba, width, height, std::clamp(quality, 1, 100)))
        result.emplace(job->out, job->out + job->size);
    else
        ENG_LOG_WARN(kCategory, "JPEG encoding failed: %s", job->error.message);
    if (job->created) jpeg_destroy_compress(&job->info);
    std::free(job->out);
    delete job;
    return result;
}

} // namespace eng::codec
