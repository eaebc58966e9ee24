// The desktop host's core: starts the engine on a drawing surface, feeds it input and lifecycle events,
// steps it, and shuts it down. The SDL event loop (WindowEvents), the automation driver (Driver) and
// main() sit on top; the game sees only the engine and the bridge.
//
// Input arrives in window pixels (origin top-left), as the window reports it, and is converted to design
// points by the director. On the desktop the game keeps a portrait frame (3:4, or the shape --screen
// gave): a window or screen of another shape shows the whole frame centred, with quiet night-blue bars
// beside it, and the mouse is mapped through the frame. Everything here runs on the main thread.
#pragma once

#include "engine/base/Clock.h"
#include "engine/base/Geometry.h"
#include "engine/platform/Application.h"
#include "host/HostBridge.h"
#include "host/Options.h"

#include <memory>
#include <string>

namespace eng {
class GLContext;
}

namespace host {

// A rectangle of the drawable, in pixels from its top-left corner.
struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FrameRect&) const = default;
};

// The game's frame in a drawable of `width` x `height` pixels: the largest rectangle of the shape
// `shapeWidth` : `shapeHeight` that fits, centred (the whole drawable when the shapes agree).
FrameRect fitFrame(int width, int height, int shapeWidth, int shapeHeight);

// Mesa keeps compiled shaders in $XDG_CACHE_HOME/mesa_shader_cache, or in ~/.cache when that is unset;
// then this points it (MESA_SHADER_CACHE_DIR) into the game's own cache folder so the game writes
// nothing else in the user's home. A cache folder the user chose is left alone. Call before EGL starts.
void keepShaderCacheInGameFolder();

class Host {
public:
    // `app` is the game's application; null runs the built-in demo.
    Host(Options options, std::unique_ptr<eng::Application> app = nullptr);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Opens the drawing surface (a window unless headless), sets up files, audio, the bridge and the
    // director, then launches the application. False (with a message in `error`) when that fails.
    bool init(std::string& error);
    // One frame of `dt` seconds: bridge answers, audio clock, the director's frame, capture, present.
    void step(double dt);
    // Ends the scenes, the audio and the surface; the destructor does it too.
    void shutdown();

    // Simulated time for scripted runs: from now on the engine's clock moves only with step(). The
    // calendar starts at noon of --date, or of a fixed day, so scripted runs repeat exactly.
    void useSimulatedTime();
    bool simulatedTime() const { return m_simulatedClock != nullptr; }
    // Moves the device's calendar to `date` (noon, local time, on simulated time; the real time of day
    // otherwise): what the game reads as today.
    void setDate(const CalendarDate& date);
    // The local calendar date of the clock the game reads.
    CalendarDate date() const;

    // ---- Input, in window pixels (origin top-left) ----
    void touchDown(int id, eng::Vec2 pixel);
    void touchMove(int id, eng::Vec2 pixel);
    void touchUp(int id, eng::Vec2 pixel);
    // Cancels every touch in progress (focus lost).
    void cancelTouches();
    void keyBack();
    void keyMenu();
    // Window minimised or focus lost / restored; repeated calls are ignored.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return m_background; }
    // The drawable (window) size changed, in pixels. The game's frame keeps its shape inside it.
    void resize(int width, int height);
    // The shape the game's frame keeps (--screen, or the driver's `screen`): 3:4 by default.
    void setFrameShape(int width, int height);
    // Where the game is drawn in the drawable; outside it the host paints quiet bars.
    FrameRect frameRect() const { return m_frame; }

    // Design points (origin bottom-left) to window pixels (origin top-left), and back.
    eng::Vec2 toPixels(eng::Vec2 point) const;
    eng::Vec2 toPoints(eng::Vec2 pixel) const;

    // Writes the frame drawn last as a PNG. Windowed frames are captured before they are presented, so
    // in a window this waits for the next step(); headless frames are read at once.
    bool captureFrame(const std::string& path, std::string& error);
    // Requests a capture of the next frame before it is presented (windowed screenshots).
    void captureNextFrame(const std::string& path) { m_pendingCapture = path; }
    bool capturePending() const { return !m_pendingCapture.empty(); }
    // Result of the last deferred capture: empty on success.
    const std::string& lastCaptureError() const { return m_lastCaptureError; }

    const Options& options() const { return m_options; }
    HostBridge& bridge() { return *m_bridge; }
    eng::GLContext* context() const { return m_context.get(); }
    bool windowed() const { return m_windowed; }
    // Frames stepped since init.
    long frameCount() const { return m_frames; }

private:
    bool readFrame(const std::string& path, std::string& error);
    void applyFrameSize(int width, int height);
    void paintBars();

    Options m_options;
    std::unique_ptr<eng::Application> m_app;
    std::unique_ptr<eng::GLContext> m_context;
    std::unique_ptr<HostBridge> m_bridge;
    std::unique_ptr<eng::SimulatedClock> m_simulatedClock;
    std::unique_ptr<eng::Clock> m_shiftedClock; // a window's real time moved to --date
    std::unique_ptr<eng::ScopedClock> m_clockInstall;
    std::string m_pendingCapture;
    std::string m_lastCaptureError;
    FrameRect m_frame;
    int m_shapeWidth = 3, m_shapeHeight = 4;
    bool m_windowed = false;
    bool m_started = false;
    bool m_background = false;
    long m_frames = 0;
};

// The full path of a folder next to the running executable ("../resources" from build/host/frostella).
std::string defaultResourceFolder();
// True when `folder` holds the content generator's output (its "manifest.txt" index).
bool holdsResources(const std::string& folder);

} // namespace host
