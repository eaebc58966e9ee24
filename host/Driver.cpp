#include "host/Driver.h"

#include "app/AppDelegate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/automation/Automation.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLContext.h"
#include "engine/scene/Director.h"
#include "host/Host.h"
#include "host/InputSink.h"
#include "host/SceneInspector.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace host {

namespace {

Json valueJson(const eng::AutomationValue& v) {
    if (std::holds_alternative<bool>(v)) return Json(std::get<bool>(v));
    if (std::holds_alternative<long long>(v)) return Json(std::get<long long>(v));
    if (std::holds_alternative<double>(v)) return Json(std::get<double>(v));
    if (std::holds_alternative<std::string>(v)) return Json(std::get<std::string>(v));
    if (std::holds_alternative<eng::RawJson>(v)) {
        auto parsed = Json::parse(std::get<eng::RawJson>(v).text);
        return parsed ? *parsed : Json(std::get<eng::RawJson>(v).text);
    }
    return Json();
}

Json idJson(unsigned id) {
    return id == eng::AudioEngine::kNoEffect ? Json(-1) : Json(id);
}

} // namespace

Driver::Driver(Host& host, InputSink& input, std::ostream& out) : m_host(host), m_input(input), m_out(out) {}

void Driver::emit(const Json& line) {
    m_out << line.dump() << '\n';
    m_out.flush();
}

long Driver::framesFor(double seconds) const {
    return std::max(0L, std::lround(seconds / kFrame));
}

void Driver::frames(long n) {
    for (long i = 0; i < n; ++i) {
        m_input.flush();
        m_host.step(kFrame);
    }
}

eng::Vec2 Driver::designToPixels(eng::Vec2 design) const {
    return m_host.toPixels(design);
}

eng::Vec2 Driver::scriptPoint(double x, double y) const {
    if (m_host.options().pixels) return {float(x), float(y)};
    return designToPixels({float(x), float(y)});
}

void Driver::tapAt(eng::Vec2 pixel) {
    m_input.touch(TouchPhase::Down, 0, pixel);
    frames(1);
    m_input.touch(TouchPhase::Up, 0, pixel);
    frames(1);
}

void Driver::dragBetween(eng::Vec2 from, eng::Vec2 to, double seconds) {
    long n = std::max(1L, framesFor(seconds));
    m_input.touch(TouchPhase::Down, 0, from);
    frames(1);
    for (long i = 1; i <= n; ++i) {
        float t = float(i) / float(n);
        m_input.touch(TouchPhase::Move, 0, from + (to - from) * t);
        frames(1);
    }
    m_input.touch(TouchPhase::Up, 0, to);
    frames(1);
}

std::string Driver::shotPath(const std::string& name) const {
    const std::string& dir = m_host.options().shotsDir;
    if (dir.empty() || name.find('/') != std::string::npos) return name;
    return dir + "/" + name;
}

bool Driver::execute(const ScriptCommand& c, Json& r, std::string& error) {
    const std::string& n = c.name;
    if (n == "wait") {
        frames(framesFor(c.number(0)));
    } else if (n == "frames") {
        frames(long(c.number(0)));
    } else if (n == "tap") {
        tapAt(scriptPoint(c.number(0), c.number(1)));
    } else if (n == "down" || n == "move" || n == "up") {
        TouchPhase phase = n == "down" ? TouchPhase::Down : n == "move" ? TouchPhase::Move : TouchPhase::Up;
        m_input.touch(phase, int(c.number(0)), scriptPoint(c.number(1), c.number(2)));
        m_input.flush();
    } else if (n == "drag") {
        dragBetween(scriptPoint(c.number(0), c.number(1)), scriptPoint(c.number(2), c.number(3)),
                    c.number(4));
    } else if (n == "pinch" || n == "twist") {
        // Two fingers (ids 1 and 2) on opposite sides of the centre.
        double cx = c.number(0), cy = c.number(1);
        long steps = std::max(1L, framesFor(c.number(4)));
        auto fingers = [&](double t, eng::Vec2& a, eng::Vec2& b) {
            double radius, angle; // degrees, clockwise from +x in design space (y up)
            if (n == "pinch") {
                radius = (c.number(2) + (c.number(3) - c.number(2)) * t) / 2;
                angle = 0;
            } else {
                radius = c.number(2);
                angle = c.number(3) * t;
            }
            double rad = -angle * M_PI / 180.0;
            double dx = radius * std::cos(rad), dy = radius * std::sin(rad);
            // In pixel mode the y axis points down, so "clockwise" flips with it.
            if (m_host.options().pixels) dy = -dy;
            a = scriptPoint(cx + dx, cy + dy);
            b = scriptPoint(cx - dx, cy - dy);
        };
        eng::Vec2 a, b;
        fingers(0, a, b);
        m_input.touch(TouchPhase::Down, 1, a);
        m_input.touch(TouchPhase::Down, 2, b);
        frames(1);
        for (long i = 1; i <= steps; ++i) {
            fingers(double(i) / double(steps), a, b);
            m_input.touch(TouchPhase::Move, 1, a);
            m_input.touch(TouchPhase::Move, 2, b);
            frames(1);
        }
        m_input.touch(TouchPhase::Up, 1, a);
        m_input.touch(TouchPhase::Up, 2, b);
        frames(1);
    } else if (n == "tap-node" || n == "drag-node" || n == "tap-tag" || n == "tap-picture" ||
               n == "tap-item") {
        m_input.flush();
        NodeHit hit = n == "tap-tag"       ? SceneInspector::findByTag(std::atoi(c.args[0].c_str()))
                      : n == "tap-picture" ? SceneInspector::findByPicture(c.args[0])
                      : n == "tap-item"
                          ? SceneInspector::findListItem(c.args[0], std::atoi(c.args[1].c_str()))
                          : SceneInspector::findByName(c.args[0]);
        if (!hit.node) {
            error = hit.error;
            return false;
        }
        r.set("class", SceneInspector::className(hit.node));
        r.set("at", Json(Json::Array{std::round(hit.point.x * 1000) / 1000,
                                     std::round(hit.point.y * 1000) / 1000}));
        if (n == "drag-node")
            dragBetween(designToPixels(hit.point), scriptPoint(c.number(1), c.number(2)), c.number(3));
        else
            tapAt(designToPixels(hit.point));
    } else if (n == "key") {
        m_input.key(c.args[0] == "back");
        m_input.flush();
    } else if (n == "background" || n == "foreground") {
        m_input.focus(n == "foreground");
        m_input.flush();
        r.set("background", m_host.inBackground());
    } else if (n == "answer") {
        auto open = m_host.bridge().openQuestion();
        m_host.bridge().answerQuestion(c.args[0] == "yes");
        if (open) {
            r.set("tag", open->tag);
            r.set("question", open->message);
        } else {
            r.set("pending", true); // answers the next question asked
        }
    } else if (n == "screen" || n == "window") {
        int w = std::atoi(c.args[0].c_str());
        int h = std::atoi(c.args[0].c_str() + c.args[0].find_first_of("xX") + 1);
        // `screen` is another device (the frame takes its shape); `window` a person resizing the window.
        if (n == "screen") m_host.setFrameShape(w, h);
        m_input.resize(w, h);
        m_input.flush();
        auto& d = eng::Director::instance();
        r.set("window", Json(Json::Array{m_host.context()->width(), m_host.context()->height()}));
        const FrameRect f = m_host.frameRect();
        r.set("frame", Json(Json::Array{f.x, f.y, f.width, f.height}));
        r.set("visible", Json(Json::Array{d.getVisibleSize().width, d.getVisibleSize().height}));
    } else if (n == "screenshot") {
        std::string path = shotPath(c.args[0]);
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        m_input.flush();
        if (m_host.windowed()) {
            m_host.captureNextFrame(path);
            frames(1);
            if (!m_host.lastCaptureError().empty()) {
                error = m_host.lastCaptureError();
                return false;
            }
        } else if (!m_host.captureFrame(path, error)) {
            return false;
        }
        r.set("file", path);
        r.set("size", Json(Json::Array{m_host.context()->width(), m_host.context()->height()}));
    } else if (n == "dump") {
        m_input.flush();
        r.set("scene", SceneInspector::dumpScene());
        auto* td = eng::Director::instance().touchDispatcher();
        r.set("touchHandlers", int(td->delegateCount()));
        r.set("touchDelegates", SceneInspector::dumpTouchDelegates());
        r.set("touchesDown", int(td->activeTouchCount()));
    } else if (n == "state") {
        m_input.flush();
        Json s = Json::object();
        for (const auto& [name, value] : eng::Automation::instance().state())
            s.set(name, valueJson(value));
        // How the design meets the screen: the game's scale factors, the visible part of the design
        // (points) and the frame the game is drawn in (window pixels, origin top-left).
        auto& d = eng::Director::instance();
        s.set("TO_SCALE_WIDTH", double(TO_SCALE_WIDTH));
        s.set("TO_SCALE_HEIGHT", double(TO_SCALE_HEIGHT));
        s.set("visibleSize", Json(Json::Array{d.getVisibleSize().width, d.getVisibleSize().height}));
        s.set("visibleOrigin", Json(Json::Array{d.getVisibleOrigin().x, d.getVisibleOrigin().y}));
        const FrameRect f = m_host.frameRect();
        s.set("frame", Json(Json::Array{f.x, f.y, f.width, f.height}));
        s.set("date", formatDate(m_host.date()));
        r.set("state", s);
    } else if (n == "stats") {
        const eng::RenderStats& st = eng::Renderer::current().lastFrameStats();
        r.set("drawCalls", st.drawCalls);
        r.set("quads", st.quads);
        r.set("culledQuads", st.culledQuads);
        r.set("vertices", st.vertices);
        r.set("textures", eng::Texture2D::residentCount());
        r.set("textureBytes", double(eng::Texture2D::residentBytes()));
        r.set("liveObjects", eng::Ref::liveObjects());
        r.set("surface", m_host.context()->describe());
    } else if (n == "sounds") {
        auto& audio = eng::AudioEngine::instance();
        Json events = Json::array();
        for (const auto& e : audio.takeEvents()) {
            Json j = Json::object();
            j.set("t", std::round(e.time * 1000) / 1000);
            j.set("action", e.action);
            if (!e.file.empty()) j.set("file", e.file);
            if (e.action == "playEffect" || e.action == "stopEffect") j.set("id", idJson(e.id));
            if (e.action == "playEffect" || e.action == "playMusic") j.set("loop", e.loop);
            if (e.volume >= 0) j.set("volume", std::round(e.volume * 1000) / 1000);
            events.push(j);
        }
        Json playing = Json::array();
        for (const auto& p : audio.playing()) {
            Json j = Json::object();
            j.set("file", p.file);
            if (p.id != eng::AudioEngine::kNoEffect) j.set("id", p.id);
            j.set("music", p.id == eng::AudioEngine::kNoEffect);
            j.set("since", std::round(p.startedAt * 1000) / 1000);
            j.set("loop", p.loop);
            j.set("paused", p.paused);
            playing.push(j);
        }
        r.set("backend", audio.backendName());
        r.set("events", events);
        r.set("playing", playing);
        r.set("musicVolume", audio.getBackgroundMusicVolume());
        r.set("effectsVolume", audio.getEffectsVolume());
    } else if (n == "bridge") {
        Json calls = Json::array();
        for (const auto& call : m_host.bridge().takeCalls()) {
            Json j = Json::object();
            j.set("method", call.method);
            j.set("code", call.code);
            if (call.method == "cpp_actionvoid_callback") j.set("tag", call.tag);
            j.set("argument", call.argument);
            if (call.method == "cpp_action_retstring") j.set("answer", call.answer);
            calls.push(j);
        }
        r.set("calls", calls);
        if (auto q = m_host.bridge().openQuestion()) {
            r.set("question",
                  Json::object().set("tag", q->tag).set("title", q->title).set("message", q->message));
        }
    } else if (n == "date") {
        m_host.setDate(*parseDate(c.args[0]));
        r.set("date", formatDate(m_host.date()));
    } else if (n == "echo") {
        r.set("text", c.args[0]);
    } else {
        error = "command \"" + n + "\" is not implemented";
        return false;
    }
    return true;
}

int Driver::run(const std::vector<ScriptCommand>& commands) {
    for (const auto& c : commands) {
        Json r = Json::object();
        r.set("cmd", c.name);
        r.set("line", c.line);
        std::string error;
        bool ok = execute(c, r, error);
        if (!m_input.flush()) {
            ok = false;
            error = "the window was closed";
        }
        // "ok" and the time go right after the command's name, before what it reports.
        Json line = Json::object();
        line.set("cmd", c.name).set("line", c.line).set("ok", ok);
        line.set("t", std::round(m_host.frameCount() * kFrame * 1000) / 1000);
        if (!ok) line.set("error", error);
        for (const auto& [k, v] : r.asObject())
            if (k != "cmd" && k != "line") line.set(k, v);
        emit(line);
        if (!ok) {
            std::fprintf(stderr, "frostella: script line %d (%s): %s\n", c.line, c.text.c_str(),
                         error.c_str());
            return 1;
        }
    }
    Json end = Json::object();
    end.set("cmd", "end").set("ok", true).set("frames", m_host.frameCount());
    end.set("t", std::round(m_host.frameCount() * kFrame * 1000) / 1000);
    emit(end);
    return 0;
}

} // namespace host
