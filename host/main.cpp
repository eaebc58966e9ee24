// The desktop host executable: a window to play in, or a headless run of an automation script.
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/gl/GLContext.h"
#include "host/DemoApplication.h"
#include "host/Driver.h"
#include "host/GameEntry.h"
#include "host/Host.h"
#include "host/InputSink.h"
#include "host/Options.h"
#include "host/QuestionDialog.h"
#include "host/Script.h"
#include "host/WindowEvents.h"
#include "spine/tools/Preview.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

// A portrait 3:4 window that fits the screen, unless --screen chose the size. True when it started SDL's
// video, which then stays up for the window: closing the display and opening it again at once
// sometimes fails on a busy X server, and SDL then quietly draws into an invisible offscreen window.
bool fitWindow(host::Options& o) {
    if (o.screenGiven || o.headless) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        int h = std::min(o.screenHeight, int(usable.h * 0.9));
        o.screenHeight = std::max(h, 240);
        o.screenWidth = o.screenHeight * 3 / 4;
    }
    return true;
}

bool readScript(const std::string& name, std::string& text) {
    std::stringstream ss;
    if (name == "-") {
        ss << std::cin.rdbuf();
    } else {
        std::ifstream in(name);
        if (!in) return false;
        ss << in.rdbuf();
    }
    text = ss.str();
    return true;
}

int playInWindow(host::Host& h, host::WindowEvents& events, host::QuestionDialog& dialog) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto next = last;
    while (events.pump()) {
        if (h.inBackground()) {
            // Nothing runs in the background; wake up for the window's events only.
            events.waitAndPump(100);
            last = clock::now();
            next = last;
            continue;
        }
        auto now = clock::now();
        double dt = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
        last = now;
        dialog.update();
        h.step(dt);
        // There is no vsync under Xvfb and often none elsewhere: hold the frame rate ourselves.
        auto interval =
            std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
        next += interval;
        now = clock::now();
        if (next < now - interval) next = now;
        std::this_thread::sleep_until(next);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (spine::wantsSkeletonPreview(argc, argv)) return spine::runSkeletonPreview(argc, argv);
    std::string error;
    auto options = host::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "frostella: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s\nScript commands (one per line, # starts a comment):\n%s", host::usage().c_str(),
                    host::scriptCommandList().c_str());
        return 0;
    }
    std::vector<host::ScriptCommand> script;
    if (!options->script.empty()) {
        std::string text;
        if (!readScript(options->script, text)) {
            std::fprintf(stderr, "frostella: cannot read script %s\n", options->script.c_str());
            return 2;
        }
        auto parsed = host::parseScript(text, error);
        if (!parsed) {
            std::fprintf(stderr, "frostella: %s: %s\n", options->script.c_str(), error.c_str());
            return 2;
        }
        script = std::move(*parsed);
    } else if (options->headless) {
        std::fprintf(stderr, "frostella: --headless needs a --script to play (see --help)\n");
        return 2;
    }
    // Without its pictures and sounds the game would only show a black window.
    if (!options->demo) {
        const bool given = !options->resourcesDir.empty();
        const std::string folder = given ? options->resourcesDir : host::defaultResourceFolder();
        if (!host::holdsResources(folder)) {
            if (given)
                std::fprintf(stderr,
                             "frostella: --resources %s %s; give the resources folder of a build, such as "
                             "build/resources\n",
                             folder.c_str(),
                             std::filesystem::is_directory(folder)
                                 ? "holds no generated resources (no manifest.txt)"
                                 : "is not a folder");
            else
                std::fprintf(stderr,
                             "frostella: no generated resources at %s; build them (scripts/build.sh) or "
                             "give their folder with --resources DIR\n",
                             folder.c_str());
            return 2;
        }
    }
    const bool videoStarted = fitWindow(*options);

    auto app = options->demo ? nullptr : host::createGameApplication();
    bool demo = !app;
    host::Host h(*options, std::move(app));
    if (!options->script.empty()) h.useSimulatedTime();
    if (!h.init(error)) {
        std::fprintf(stderr, "frostella: %s\n", error.c_str());
        return 1;
    }
    h.bridge().setIncomingCallback(demo ? &host::DemoApplication::incoming : host::gameIncomingEntry());
    h.bridge().setRetStringCallback(demo ? nullptr : host::gameRetStringEntry());

    std::unique_ptr<host::WindowEvents> events;
    std::unique_ptr<host::QuestionDialog> dialog;
    if (h.windowed()) {
        events = std::make_unique<host::WindowEvents>(h);
        if (options->fullscreen) events->setFullscreen(true);
        // A person answers the game's questions in a dialog drawn in the window.
        dialog = std::make_unique<host::QuestionDialog>(h.bridge());
        events->setDialog(dialog.get());
        host::QuestionDialog* d = dialog.get();
        h.bridge().setQuestionPresenter([d](const host::Question& q) { d->ask(q); });
        h.bridge().setMessagePresenter(
            [d](const std::string& title, const std::string& message) { d->showMessage(title, message); });
    }

    int status = 0;
    if (!options->script.empty()) {
        // Scripts answer the questions themselves.
        h.bridge().setQuestionPresenter(nullptr);
        h.bridge().setMessagePresenter(nullptr);
        std::ofstream file;
        if (!options->out.empty()) {
            file.open(options->out);
            if (!file) {
                std::fprintf(stderr, "frostella: cannot write %s\n", options->out.c_str());
                return 2;
            }
        }
        std::ostream& out = options->out.empty() ? std::cout : file;
        host::DirectInput direct(h);
        host::InputSink& input = events ? static_cast<host::InputSink&>(*events) : direct;
        host::Driver driver(h, input, out);
        status = driver.run(script);
    } else {
        status = playInWindow(h, *events, *dialog);
    }
    dialog.reset();
    h.shutdown();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return status;
}
