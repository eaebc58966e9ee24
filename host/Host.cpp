#include "host/Host.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/jni/JniRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GLContext.h"
#include "engine/render/gl/GLDevice.h"
#include "engine/scene/Director.h"
#include "host/DemoApplication.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace host {

namespace {

constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
// The night sky of the game's palette (#18204A), beside a frame that does not fill the window.
constexpr eng::Color4F kBarColour{24 / 255.0f, 32 / 255.0f, 74 / 255.0f, 1};

// Noon of `date` in local time, in milliseconds since 1970: far from midnight whatever the time zone's
// daylight saving does.
int64_t localNoon(const CalendarDate& date) {
    std::tm t{};
    t.tm_year = date.year - 1900;
    t.tm_mon = date.month - 1;
    t.tm_mday = date.day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return int64_t(std::mktime(&t)) * 1000;
}

CalendarDate localDate(int64_t milliseconds) {
    std::time_t seconds = std::time_t(milliseconds / 1000);
    std::tm t{};
    localtime_r(&seconds, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

// The system's clocks with the calendar moved by a fixed number of milliseconds.
class ShiftedClock final : public eng::Clock {
public:
    explicit ShiftedClock(int64_t shiftMs) : m_shiftMs(shiftMs) {}
    double monotonicSeconds() const override { return eng::SystemClock::instance().monotonicSeconds(); }
    int64_t wallMilliseconds() const override {
        return eng::SystemClock::instance().wallMilliseconds() + m_shiftMs;
    }

private:
    int64_t m_shiftMs;
};

int localeLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return languageFromLocale(v);
    return 0;
}

} // namespace

FrameRect fitFrame(int width, int height, int shapeWidth, int shapeHeight) {
    FrameRect f{0, 0, width, height};
    if (width <= 0 || height <= 0 || shapeWidth <= 0 || shapeHeight <= 0) return f;
    const long long wide = static_cast<long long>(width) * shapeHeight;
    const long long tall = static_cast<long long>(height) * shapeWidth;
    if (wide > tall)
        f.width = std::clamp(int(std::lround(double(height) * shapeWidth / shapeHeight)), 1, width);
    else if (wide < tall)
        f.height = std::clamp(int(std::lround(double(width) * shapeHeight / shapeWidth)), 1, height);
    f.x = (width - f.width) / 2;
    f.y = (height - f.height) / 2;
    return f;
}

bool holdsResources(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_regular_file(fs::path(folder) / "manifest.txt", ec);
}

std::string defaultResourceFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "resources";
    return (exe.parent_path().parent_path() / "resources").string();
}

void keepShaderCacheInGameFolder() {
    auto given = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (given("MESA_SHADER_CACHE_DIR") || given("XDG_CACHE_HOME")) return;
    const std::string folder = HostBridge::cacheFolder() + "mesa_shader_cache";
    ::setenv("MESA_SHADER_CACHE_DIR", folder.c_str(), 1);
}

Host::Host(Options options, std::unique_ptr<eng::Application> app)
    : m_options(std::move(options)), m_app(std::move(app)), m_shapeWidth(m_options.screenWidth),
      m_shapeHeight(m_options.screenHeight) {}

Host::~Host() {
    shutdown();
}

bool Host::init(std::string& error) {
    // Files: the designer's overlay first, then the generated resources.
    auto& files = eng::FileUtils::instance();
    // Folders given relative to the working directory become full paths: content names are resolved
    // against them later, and full paths are what the file layer accepts.
    auto absolute = [](const std::string& dir) {
        std::error_code ec;
        return dir.empty() ? dir : fs::absolute(dir, ec).lexically_normal().string();
    };
    m_options.assetsDir = absolute(m_options.assetsDir);
    m_options.resourcesDir = absolute(m_options.resourcesDir);
    m_options.dataDir = absolute(m_options.dataDir);
    m_options.albumDir = absolute(m_options.albumDir);
    std::vector<std::string> paths;
    if (!m_options.assetsDir.empty()) paths.push_back(m_options.assetsDir);
    std::string resources = m_options.resourcesDir.empty() ? defaultResourceFolder() : m_options.resourcesDir;
    if (!fs::is_directory(resources))
        ENG_LOG_WARN("host", "resource folder %s not found: pictures and sounds will be missing",
                     resources.c_str());
    paths.push_back(resources);
    files.setSearchPaths(paths);
    if (!m_options.dataDir.empty()) files.setWritablePath(m_options.dataDir);

    eng::Application::setCurrentLanguage(m_options.language ? *m_options.language : localeLanguage());
    if (m_options.date && !m_simulatedClock) setDate(*m_options.date);
    if (m_options.seed) {
        srand48(long(*m_options.seed));
        std::srand(*m_options.seed);
    }

    // Sound never stops the game from starting: without a device the null backend keeps track.
    eng::AudioEngine::setPathResolver(
        [](const std::string& name) { return eng::FileUtils::instance().fullPathForFilename(name); });
    eng::AudioEngine::start(m_options.mute || m_options.headless);

    BridgeOptions bridge;
    bridge.albumRoot = m_options.albumDir;
    bridge.deviceModel = m_options.device;
    bridge.cameraPicture = m_options.cameraPicture;
    // Without a camera the desktop's augmented-reality view is a snowy backdrop from the content.
    bridge.winterBackdrop = eng::FileUtils::instance().fullPathForFilename("show/scene001/bg.png");
    m_bridge = std::make_unique<HostBridge>(bridge);

    keepShaderCacheInGameFolder();
    int w = m_options.screenWidth, h = m_options.screenHeight;
    if (!m_options.headless) {
        m_context = eng::GLContext::createWindow("Frostella", w, h, true);
        if (!m_context) ENG_LOG_WARN("host", "no window could be opened: running headless");
    }
    if (!m_context) m_context = eng::GLContext::createHeadless(w, h);
    if (!m_context) {
        error = "no OpenGL ES 2.0 context could be created (see the log above)";
        return false;
    }
    m_windowed = m_context->nativeWindow() != nullptr;
    ENG_LOG_INFO("host", "%s, frame %dx%d", m_context->describe().c_str(), m_context->width(),
                 m_context->height());

    auto& director = eng::Director::instance();
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::NoBorder);
    applyFrameSize(m_context->width(), m_context->height());

    if (!m_app) m_app = std::make_unique<DemoApplication>();
    if (!m_app->applicationDidFinishLaunching()) {
        error = "the application did not start";
        return false;
    }
    m_started = true;
    return true;
}

void Host::useSimulatedTime() {
    if (m_simulatedClock) return;
    m_clockInstall.reset();
    m_shiftedClock.reset();
    m_simulatedClock = m_options.date ? std::make_unique<eng::SimulatedClock>(0, localNoon(*m_options.date))
                                      : std::make_unique<eng::SimulatedClock>();
    m_clockInstall = std::make_unique<eng::ScopedClock>(*m_simulatedClock);
}

void Host::setDate(const CalendarDate& date) {
    if (m_simulatedClock) {
        m_simulatedClock->setWallMilliseconds(localNoon(date));
        return;
    }
    // Whole days from today, so the time of day stays the real one.
    const int64_t now = eng::SystemClock::instance().wallMilliseconds();
    const int64_t shift = localNoon(date) - localNoon(localDate(now));
    m_clockInstall.reset();
    m_shiftedClock = std::make_unique<ShiftedClock>(shift);
    m_clockInstall = std::make_unique<eng::ScopedClock>(*m_shiftedClock);
}

CalendarDate Host::date() const {
    return localDate(eng::Clock::current().wallMilliseconds());
}

void Host::applyFrameSize(int width, int height) {
    m_frame = fitFrame(width, height, m_shapeWidth, m_shapeHeight);
    // The director and the renderer count from the drawable's lower-left corner.
    const int bottom = height - m_frame.y - m_frame.height;
    auto& director = eng::Director::instance();
    director.setFrameInDrawable({float(m_frame.width), float(m_frame.height)},
                                {float(m_frame.x), float(bottom)}, {float(width), float(height)});
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::NoBorder);
    eng::ViewInfo view =
        eng::ViewInfo::noBorder({kDesignWidth, kDesignHeight}, {float(m_frame.width), float(m_frame.height)});
    view.viewport.x += m_frame.x;
    view.viewport.y += bottom;
    eng::Renderer::current().setView(view);
}

void Host::setFrameShape(int width, int height) {
    if (width <= 0 || height <= 0) return;
    m_shapeWidth = width;
    m_shapeHeight = height;
    if (m_context) applyFrameSize(m_context->width(), m_context->height());
}

void Host::paintBars() {
    const int w = m_context->width(), h = m_context->height();
    if (m_frame == FrameRect{0, 0, w, h}) return;
    // The design is drawn beyond the frame when the frame crops it; the bars cover that too.
    const int bottom = h - m_frame.y - m_frame.height;
    const eng::PixelRect bars[] = {
        {0, 0, m_frame.x, h},                                             // left
        {m_frame.x + m_frame.width, 0, w - m_frame.x - m_frame.width, h}, // right
        {m_frame.x, 0, m_frame.width, bottom},                            // bottom
        {m_frame.x, bottom + m_frame.height, m_frame.width, m_frame.y},   // top
    };
    auto& renderer = eng::Renderer::current();
    const bool scissor = renderer.scissorEnabled();
    const eng::PixelRect box = renderer.scissorBox();
    for (const eng::PixelRect& bar : bars) {
        if (bar.width <= 0 || bar.height <= 0) continue;
        renderer.setScissor(true, bar);
        renderer.clear(kBarColour);
    }
    renderer.setScissor(scissor, box);
    renderer.flush();
}

void Host::step(double dt) {
    if (!m_started) return;
    m_bridge->tick();
    eng::AudioEngine::instance().update(dt);
    if (m_simulatedClock) m_simulatedClock->advance(dt);
    eng::Director::instance().mainLoop(float(dt));
    paintBars();
    if (!m_pendingCapture.empty()) {
        std::string path = std::exchange(m_pendingCapture, {});
        m_lastCaptureError.clear();
        readFrame(path, m_lastCaptureError);
    }
    m_context->swapBuffers();
    // A JVM frees a native call's local references when it returns; the frame is our call.
    eng::JniRegistry::instance().deleteAllLocalRefs();
    eng::AutoreleasePool::current().drain();
    ++m_frames;
}

void Host::shutdown() {
    if (!m_context && !m_bridge) return;
    eng::Director::instance().reset();
    eng::AudioEngine::shutdown();
    m_app.reset();
    eng::TextureCache::instance().stopWorker(); // the game's delegate stops it; the demo has none
    m_bridge.reset();
    eng::AutoreleasePool::current().drain();
    m_context.reset();
    m_clockInstall.reset();
    m_simulatedClock.reset();
    m_shiftedClock.reset();
    m_started = false;
}

void Host::touchDown(int id, eng::Vec2 pixel) {
    if (m_background) return;
    eng::Director::instance().touchDispatcher()->beginTouch(id, toPoints(pixel));
}

void Host::touchMove(int id, eng::Vec2 pixel) {
    if (m_background) return;
    eng::Director::instance().touchDispatcher()->moveTouch(id, toPoints(pixel));
}

void Host::touchUp(int id, eng::Vec2 pixel) {
    if (m_background) return;
    eng::Director::instance().touchDispatcher()->endTouch(id, toPoints(pixel));
}

void Host::cancelTouches() {
    eng::Director::instance().touchDispatcher()->cancelAllTouches();
}

void Host::keyBack() {
    if (!m_background) eng::Director::instance().keypadDispatcher()->dispatchBackClicked();
}

void Host::keyMenu() {
    if (!m_background) eng::Director::instance().keypadDispatcher()->dispatchMenuClicked();
}

void Host::enterBackground() {
    if (m_background || !m_started) return;
    m_background = true;
    cancelTouches();
    m_app->applicationDidEnterBackground();
}

void Host::enterForeground() {
    if (!m_background || !m_started) return;
    m_background = false;
    m_app->applicationWillEnterForeground();
}

void Host::resize(int width, int height) {
    if (!m_context || width <= 0 || height <= 0) return;
    // A window reports its own drawable size; a headless frame takes the size asked for.
    if (m_windowed || width != m_context->width() || height != m_context->height())
        m_context->resize(width, height);
    applyFrameSize(m_context->width(), m_context->height());
}

eng::Vec2 Host::toPixels(eng::Vec2 point) const {
    return eng::Director::instance().convertToUI(point);
}
eng::Vec2 Host::toPoints(eng::Vec2 pixel) const {
    return eng::Director::instance().convertToGL(pixel);
}

bool Host::captureFrame(const std::string& path, std::string& error) {
    if (!m_context) {
        error = "no drawing surface";
        return false;
    }
    if (m_windowed) {
        // The back buffer is undefined after a swap: capture the next frame before it is presented.
        captureNextFrame(path);
        return true;
    }
    return readFrame(path, error);
}

bool Host::readFrame(const std::string& path, std::string& error) {
    eng::Renderer::current().flush();
    int w = m_context->width(), h = m_context->height();
    std::vector<uint8_t> bottomUp(std::size_t(w) * std::size_t(h) * 4);
    if (!eng::gl::readPixels(m_context->framebuffer(), {0, 0, w, h}, bottomUp.data())) {
        error = "the frame could not be read back";
        return false;
    }
    std::vector<uint8_t> rgba(bottomUp.size());
    std::size_t row = std::size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(bottomUp.data() + std::size_t(h - 1 - y) * row, row, rgba.data() + std::size_t(y) * row);
    // The window shows the frame as opaque whatever alpha the drawing left behind.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    eng::RefPtr<eng::Image> image(eng::Image::create());
    if (!image || !image->initWithRawRGBA(rgba.data(), w, h, false) || !image->saveToFile(path, false)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace host
