#include "engine/image/Image.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

namespace {

using eng::Image;
using eng::RefPtr;
using Bytes = std::vector<uint8_t>;

RefPtr<Image> newImage() {
    return RefPtr<Image>::adopt(new Image);
}

// Collects log lines so a test can check that a refusal was reported.
struct LogCapture {
    LogCapture() {
        eng::setLogSink([this](eng::LogLevel level, const std::string&, const std::string& message) {
            lines.push_back(message);
            if (level == eng::LogLevel::Error) ++errors;
        });
    }
    ~LogCapture() { eng::setLogSink({}); }
    std::vector<std::string> lines;
    int errors = 0;
};

struct PngSpec {
    const char* name;
    int colourType;
    int bitDepth;
    bool interlaced;
    bool transparency; // a tRNS chunk
};

void appendBytes(png_structp png, png_bytep data, std::size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Writes a 4 x 2 PNG of the given kind with libpng directly, so every input layout can be decoded.
// Sample values: pixel i has grey/red level 30 * i and alpha 255 - 30 * i where the kind has them.
Bytes writeTestPng(const PngSpec& spec) {
    const int w = 4, h = 2;
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, w, h, spec.bitDepth, spec.colourType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (spec.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[8];
        png_byte alpha[8];
        for (int i = 0; i < 8; ++i)
            palette[i] = {png_byte(30 * i), 0, 0}, alpha[i] = png_byte(255 - 30 * i);
        png_set_PLTE(png, info, palette, 8);
        if (spec.transparency) png_set_tRNS(png, info, alpha, 8, nullptr);
    } else if (spec.transparency) {
        png_color_16 key{};
        key.gray = key.red = 0; // pixel 0 (level 0) becomes transparent
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    if (spec.bitDepth < 8) png_set_packing(png); // rows below hold one pixel per byte
    const int channels = png_get_channels(png, info);
    const int bytesPerSample = spec.bitDepth == 16 ? 2 : 1;
    std::vector<Bytes> rows(h, Bytes(w * channels * bytesPerSample));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int i = x + y * w;
            unsigned level = 30 * i, alpha = 255 - 30 * i;
            unsigned samples[4] = {level, 0, 0, alpha};
            if (spec.colourType == PNG_COLOR_TYPE_GRAY || spec.colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
                samples[1] = alpha;
            for (int c = 0; c < channels; ++c) {
                unsigned v = spec.colourType == PNG_COLOR_TYPE_PALETTE ? unsigned(i) : samples[c];
                if (spec.bitDepth == 16) {
                    rows[y][(x * channels + c) * 2] = uint8_t(v); // v * 257 scales back to v exactly
                    rows[y][(x * channels + c) * 2 + 1] = uint8_t(v);
                } else {
                    rows[y][x * channels + c] = uint8_t(v);
                }
            }
        }
    std::vector<png_bytep> pointers;
    for (auto& r : rows)
        pointers.push_back(r.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes gradient(int w, int h) {
    Bytes rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[4 * (x + y * w)];
            p[0] = uint8_t(x * 255 / (w - 1));
            p[1] = uint8_t(y * 255 / (h - 1));
            p[2] = uint8_t(128 + 60 * std::sin(x * 0.2));
            p[3] = 255;
        }
    return rgba;
}

Bytes encodeRawPng(const Bytes& rgba, int w, int h, bool premultiplied) {
    auto image = newImage();
    EXPECT_TRUE(image->initWithRawRGBA(rgba.data(), w, h, premultiplied));
    return image->encodePng().value_or(Bytes{});
}

uint32_t crc32(const uint8_t* p, std::size_t n) {
    uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void putBigEndian32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

// A valid PNG whose header claims another size (with a correct CRC), to reach the size check.
Bytes pngClaiming(uint32_t w, uint32_t h) {
    Bytes png = encodeRawPng(Bytes(4 * 4, 200), 2, 2, false);
    putBigEndian32(&png[16], w); // IHDR data starts after signature (8), length (4) and type (4)
    putBigEndian32(&png[20], h);
    putBigEndian32(&png[29], crc32(&png[12], 17));
    return png;
}

Bytes jpegClaiming(uint16_t w, uint16_t h) {
    auto image = newImage();
    image->initWithRawRGBA(gradient(16, 16).data(), 16, 16, false);
    Bytes jpeg = image->encodeJpeg().value();
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) { // baseline frame header: length, precision, h, w
            jpeg[i + 5] = uint8_t(h >> 8), jpeg[i + 6] = uint8_t(h);
            jpeg[i + 7] = uint8_t(w >> 8), jpeg[i + 8] = uint8_t(w);
            break;
        }
    return jpeg;
}

TEST(Image, PngInputsOfEveryLayoutDecodeToPremultipliedRgba) {
    const PngSpec specs[] = {
        {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"rgba8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
        {"rgb8", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"rgb8 + tRNS", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"grey8", PNG_COLOR_TYPE_GRAY, 8, false, false},
        {"grey16", PNG_COLOR_TYPE_GRAY, 16, false, false},
        {"grey+alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, false},
        {"palette + tRNS", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        {"palette 4-bit + tRNS", PNG_COLOR_TYPE_PALETTE, 4, false, true},
    };
    for (const auto& spec : specs) {
        SCOPED_TRACE(spec.name);
        Bytes file = writeTestPng(spec);
        auto image = newImage();
        ASSERT_TRUE(image->initWithData(file.data(), file.size()));
        ASSERT_EQ(image->width(), 4);
        ASSERT_EQ(image->height(), 2);
        const bool grey = spec.colourType & PNG_COLOR_MASK_COLOR ? false : true;
        const bool alphaChannel = spec.colourType & PNG_COLOR_MASK_ALPHA;
        const bool paletteAlpha = spec.colourType == PNG_COLOR_TYPE_PALETTE && spec.transparency;
        EXPECT_EQ(image->hasAlpha(), alphaChannel || spec.transparency);
        EXPECT_TRUE(image->isPremultiplied());
        for (int i = 0; i < 8; ++i) {
            unsigned level = 30 * i;
            unsigned alpha = alphaChannel || paletteAlpha ? 255 - 30 * i : 255;
            if (spec.transparency && !paletteAlpha && i == 0) alpha = 0; // the tRNS colour key
            const unsigned red = (level * alpha + 127) / 255;
            const unsigned other = grey ? red : 0;
            eng::Color4B expected{uint8_t(red), uint8_t(other), uint8_t(other), uint8_t(alpha)};
            eng::Color4B actual = image->pixel(i % 4, i / 4);
            EXPECT_EQ(actual, expected) << "pixel " << i << ": got " << int(actual.r) << "," << int(actual.g)
                                        << "," << int(actual.b) << "," << int(actual.a);
        }
    }
}

TEST(Image, PremultipliedPixelsSurviveAPngRoundTrip) {
    // Every valid premultiplied pixel (colour <= alpha) plus a random sample of colours per alpha.
    std::mt19937 random(7);
    Bytes rgba;
    for (unsigned a = 0; a < 256; ++a)
        for (int k = 0; k < 64; ++k) {
            std::uniform_int_distribution<unsigned> colour(0, a);
            rgba.insert(rgba.end(),
                        {uint8_t(colour(random)), uint8_t(colour(random)), uint8_t(k * a / 63), uint8_t(a)});
        }
    const int w = 256, h = 64;
    Bytes png = encodeRawPng(rgba, w, h, true);
    auto image = newImage();
    ASSERT_TRUE(image->initWithData(png.data(), png.size()));
    ASSERT_TRUE(image->isPremultiplied());
    // Exact: un-premultiplying and premultiplying both round to nearest, so the error of the straight
    // value (at most 0.5) shrinks to below 0.5 * a / 255 on the way back and rounds away.
    ASSERT_EQ(image->dataSize(), rgba.size());
    for (std::size_t i = 0; i < rgba.size(); ++i)
        ASSERT_EQ(image->data()[i], rgba[i]) << "byte " << i << " alpha " << int(rgba[i | 3]);
}

TEST(Image, StraightColoursComeBackWithinThePremultiplicationLoss) {
    std::mt19937 random(11);
    std::uniform_int_distribution<unsigned> byte(0, 255);
    const int w = 64, h = 64;
    Bytes straight(w * h * 4);
    for (auto& b : straight)
        b = uint8_t(byte(random));
    auto image = newImage();
    ASSERT_TRUE(image->initWithRawRGBA(straight.data(), w, h, false));
    image->premultiplyAlpha();
    Bytes png = image->encodePng().value();
    ASSERT_TRUE(image->initWithData(png.data(), png.size()));
    image->unpremultiplyAlpha();
    for (std::size_t i = 0; i < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        ASSERT_EQ(image->data()[i + 3], a);
        if (a == 0) continue; // no colour survives at alpha 0
        // Premultiplied storage keeps round(c * a / 255), so c can come back off by 127.5 / a plus the
        // final rounding: large at low alpha, exact at 255 (the precision loss of premultiplied pictures).
        const double tolerance = 127.5 / a + 0.5;
        for (int c = 0; c < 3; ++c)
            ASSERT_LE(std::abs(int(image->data()[i + c]) - int(straight[i + c])), tolerance) << "alpha " << a;
    }
}

TEST(Image, JpegRoundTripIsOpaqueStraightAndClose) {
    const int w = 96, h = 64;
    Bytes rgba = gradient(w, h);
    for (int i = 0; i < 10; ++i)
        rgba[4 * i + 3] = 0; // alpha is dropped by JPEG
    auto image = newImage();
    ASSERT_TRUE(image->initWithRawRGBA(rgba.data(), w, h, false));
    Bytes jpeg = image->encodeJpeg(90).value();
    auto decoded = newImage();
    ASSERT_TRUE(decoded->initWithData(jpeg.data(), jpeg.size()));
    EXPECT_EQ(decoded->width(), w);
    EXPECT_EQ(decoded->height(), h);
    EXPECT_FALSE(decoded->hasAlpha());
    EXPECT_FALSE(decoded->isPremultiplied());
    double error = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        EXPECT_EQ(decoded->data()[i + 3], 255);
        for (int c = 0; c < 3; ++c)
            error += std::abs(int(decoded->data()[i + c]) - int(rgba[i + c]));
    }
    // JPEG is lossy: at quality 90 a smooth gradient stays within about 2 levels on average.
    EXPECT_LT(error / (w * h * 3), 2.0);
    // Lower quality gives a smaller file; the quality parameter reaches the encoder.
    EXPECT_LT(image->encodeJpeg(20)->size(), jpeg.size());
}

TEST(Image, SaveChoosesTheFormatByExtension) {
    const std::string dir =
        std::filesystem::temp_directory_path() / ("frostella-image-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    Bytes rgba = {128, 0, 0, 128, 0, 64, 0, 64, 0, 0, 0, 0, 10, 20, 30, 255};
    auto image = newImage();
    ASSERT_TRUE(image->initWithRawRGBA(rgba.data(), 2, 2, true));
    struct Case {
        std::string file;
        bool toRGB;
        bool saved;
        bool alphaAfterLoad;
    };
    const Case cases[] = {
        {"a.png", false, true, true},   {"b.png", true, true, false},   {"c.JPG", false, true, false},
        {"d.jpeg", false, true, false}, {"e.bmp", false, false, false}, {"noextension", false, false, false},
    };
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir + "/" + c.file;
        ASSERT_EQ(image->saveToFile(path, c.toRGB), c.saved);
        if (!c.saved) continue;
        auto loaded = newImage();
        ASSERT_TRUE(loaded->initWithFile(path));
        EXPECT_EQ(loaded->hasAlpha(), c.alphaAfterLoad);
        if (c.alphaAfterLoad) {
            EXPECT_EQ(loaded->pixel(0, 0), (eng::Color4B{128, 0, 0, 128}));
        }
        if (c.toRGB) {
            EXPECT_EQ(loaded->pixel(1, 0), (eng::Color4B{0, 255, 0, 255})); // the straight colour, opaque
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(Image, CorruptAndTruncatedFilesAreRefused) {
    Bytes png = encodeRawPng(gradient(64, 64), 64, 64, false);
    auto jpegImage = newImage();
    jpegImage->initWithRawRGBA(gradient(64, 64).data(), 64, 64, false);
    Bytes jpeg = jpegImage->encodeJpeg().value();
    auto cut = [](const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + n); };
    auto flip = [](Bytes b, std::size_t at) {
        b[at] ^= 0x5a;
        return b;
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"png signature only", cut(png, 8)},
        {"png cut in the header", cut(png, 20)},
        {"png cut in the pixels", cut(png, png.size() / 2)},
        {"png without its end chunk", cut(png, png.size() - 12)},
        {"png with a damaged pixel chunk", flip(png, png.size() / 2)},
        {"png with a damaged header", flip(png, 18)},
        {"jpeg start marker only", cut(jpeg, 3)},
        {"jpeg cut in the header", cut(jpeg, 100)},
        {"jpeg cut in the pixels", cut(jpeg, jpeg.size() / 2)},
        {"jpeg cut in the last third", cut(jpeg, jpeg.size() - jpeg.size() / 3)},
        {"random bytes", Bytes(300, 0x37)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto image = newImage();
        ASSERT_TRUE(image->initWithRawRGBA(nullptr, 3, 3, false));
        EXPECT_FALSE(image->initWithData(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(image->width(), 3) << "a failed decode keeps the previous picture";
        EXPECT_FALSE(log.lines.empty());
    }
    auto missing = newImage();
    EXPECT_FALSE(missing->initWithFile("/nonexistent/picture.png"));
    EXPECT_TRUE(missing->empty());
}

TEST(Image, PicturesAboveTheSizeLimitsAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"png 8193 wide", pngClaiming(8193, 1)},
        {"png 8193 tall", pngClaiming(1, 8193)},
        {"png 60000 x 60000", pngClaiming(60000, 60000)},
        {"jpeg 8193 wide", jpegClaiming(8193, 16)},
        {"jpeg 65000 x 65000", jpegClaiming(65000, 65000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto image = newImage();
        EXPECT_FALSE(image->initWithData(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(log.errors, 1);
    }
    auto image = newImage();
    LogCapture log;
    EXPECT_FALSE(image->initWithRawRGBA(nullptr, 8193, 1, false));
    EXPECT_FALSE(image->initWithRawRGBA(nullptr, 0, 5, false));
    EXPECT_TRUE(image->initWithRawRGBA(nullptr, 8192, 2, false));
    EXPECT_TRUE(Image::withinLimits(8192, 8192));
    EXPECT_FALSE(Image::withinLimits(8192, 8193));
}

TEST(Image, PixelAccessFlipAndAlphaConversions) {
    auto image = newImage();
    const Bytes rgba = {200, 100, 50, 128, 1, 2, 3, 255, 9, 9, 9, 0, 40, 30, 20, 10};
    ASSERT_TRUE(image->initWithRawRGBA(rgba.data(), 2, 2, false));
    EXPECT_EQ(image->pixel(1, 0), (eng::Color4B{1, 2, 3, 255})); // byte 4 * (x + y * w)
    EXPECT_EQ(image->pixel(0, 1), (eng::Color4B{9, 9, 9, 0}));
    EXPECT_EQ(image->pixel(2, 0), (eng::Color4B{0, 0, 0, 0})); // outside reads transparent
    image->setPixel(5, 5, {1, 1, 1, 1});                       // outside writes are ignored
    image->premultiplyAlpha();
    EXPECT_TRUE(image->isPremultiplied());
    EXPECT_EQ(image->pixel(0, 0), (eng::Color4B{100, 50, 25, 128}));
    EXPECT_EQ(image->pixel(0, 1), (eng::Color4B{0, 0, 0, 0}));
    EXPECT_EQ(image->pixel(1, 1), (eng::Color4B{2, 1, 1, 10}));
    image->premultiplyAlpha(); // already premultiplied: unchanged
    EXPECT_EQ(image->pixel(0, 0), (eng::Color4B{100, 50, 25, 128}));
    image->unpremultiplyAlpha();
    EXPECT_EQ(image->pixel(0, 0), (eng::Color4B{199, 100, 50, 128}));
    image->flipVertical();
    EXPECT_EQ(image->pixel(1, 1), (eng::Color4B{1, 2, 3, 255}));
    EXPECT_EQ(image->pixel(1, 0), (eng::Color4B{51, 26, 26, 10}));
}

} // namespace

namespace {

TEST(Image, DecodingOffTheMainThreadCreatesNoObjects) {
    Bytes png = encodeRawPng({10, 20, 30, 128, 0, 0, 0, 0}, 2, 1, false);
    const long objects = eng::Ref::liveObjects();
    std::optional<eng::ImageData> data;
    std::thread worker([&] { data = Image::decodeData(png.data(), png.size()); });
    worker.join();
    EXPECT_EQ(eng::Ref::liveObjects(), objects);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->premultiplied);
    auto image = newImage();
    ASSERT_TRUE(image->initWithImageData(std::move(*data)));
    EXPECT_EQ(image->pixel(0, 0), (eng::Color4B{5, 10, 15, 128}));

    LogCapture log;
    eng::ImageData inconsistent{Bytes(12), 2, 2, true, false}; // 2 x 2 needs 16 bytes
    EXPECT_FALSE(image->initWithImageData(std::move(inconsistent)));
    EXPECT_EQ(image->width(), 2);
    EXPECT_EQ(log.errors, 1);
}

} // namespace
