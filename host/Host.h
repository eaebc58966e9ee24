// The desktop host's core: starts the engine on a drawing surface, feeds it input and lifecycle events,
// steps it, and shuts it down. The SDL event loop (WindowEvents), the automation driver (Driver) and
// main() sit on top; the game sees only the engine and the bridge.
//
// Input arrives in window pixels (origin top-left), as the window reports it, and is converted to design
// points by the director. Everything here runs on the main thread.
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

    // Simulated time for scripted runs: from now on the engine's clock moves only with step().
    void useSimulatedTime();
    bool simulatedTime() const { return m_simulatedClock != nullptr; }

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
    // The frame (drawable) size changed, in pixels.
    void resize(int width, int height);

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

    Options m_options;
    std::unique_ptr<eng::Application> m_app;
    std::unique_ptr<eng::GLContext> m_context;
    std::unique_ptr<HostBridge> m_bridge;
    std::unique_ptr<eng::SimulatedClock> m_simulatedClock;
    std::unique_ptr<eng::ScopedClock> m_clockInstall;
    std::string m_pendingCapture;
    std::string m_lastCaptureError;
    bool m_windowed = false;
    bool m_started = false;
    bool m_background = false;
    long m_frames = 0;
};

// The full path of a folder next to the running executable ("../resources" from build/host/frostella).
std::string defaultResourceFolder();

} // namespace host
