#include "host/WindowEvents.h"

#include "engine/base/Log.h"
#include "engine/render/gl/GLContext.h"
#include "host/Host.h"
#include "host/QuestionDialog.h"

#include <SDL.h>

namespace host {

namespace {
// The touch device our synthetic finger events claim to come from.
constexpr SDL_TouchID kDriverTouchDevice = 0x46524f53; // "FROS"
} // namespace

WindowEvents::WindowEvents(Host& host) : m_host(host) {
    if (auto* ctx = host.context(); ctx && ctx->nativeWindow())
        m_windowId = SDL_GetWindowID(static_cast<SDL_Window*>(ctx->nativeWindow()));
    ENG_LOG_DEBUG("host", "SDL video driver %s", SDL_GetCurrentVideoDriver());
    // The mouse is handled as finger 0 itself; its copies as touch events would double every tap.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

bool WindowEvents::pump() {
    SDL_Event e;
    while (!m_closed && SDL_PollEvent(&e))
        handle(&e);
    return !m_closed;
}

bool WindowEvents::waitAndPump(int ms) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, ms)) handle(&e);
    return pump();
}

void WindowEvents::setFullscreen(bool on) {
    auto* ctx = m_host.context();
    if (!ctx || !ctx->nativeWindow()) return;
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(ctx->nativeWindow()),
                            on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int WindowEvents::freeId() {
    int id = 1;
    while (m_usedIds.count(id))
        ++id;
    m_usedIds.insert(id);
    return id;
}

int WindowEvents::fingerId(std::int64_t device, std::int64_t finger, bool allocate) {
    auto key = std::make_pair(device, finger);
    auto it = m_fingers.find(key);
    if (it != m_fingers.end()) return it->second;
    if (!allocate) return -1;
    int id = freeId();
    m_fingers[key] = id;
    return id;
}

eng::Vec2 WindowEvents::mirrored(eng::Vec2 p) const {
    auto* ctx = m_host.context();
    return {float(ctx->width()) - p.x, float(ctx->height()) - p.y};
}

void WindowEvents::handle(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    auto* ctx = m_host.context();
    // Mouse coordinates are in window units; the frame is in drawable pixels (they differ on HiDPI).
    float sx = 1, sy = 1;
    if (ctx && ctx->nativeWindow()) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(static_cast<SDL_Window*>(ctx->nativeWindow()), &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = float(ctx->width()) / float(ww);
            sy = float(ctx->height()) / float(wh);
        }
    }
    switch (e.type) {
    case SDL_QUIT:
        m_closed = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_mouseDown) break;
        {
            eng::Vec2 p{float(e.button.x) * sx, float(e.button.y) * sy};
            m_mouseDown = true;
            m_host.touchDown(0, p);
            m_mirror = (SDL_GetModState() & KMOD_CTRL) != 0;
            if (m_mirror) {
                m_mirrorId = freeId();
                m_host.touchDown(m_mirrorId, mirrored(p));
            }
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
        {
            eng::Vec2 p{float(e.motion.x) * sx, float(e.motion.y) * sy};
            m_host.touchMove(0, p);
            if (m_mirror) m_host.touchMove(m_mirrorId, mirrored(p));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown) break;
        {
            eng::Vec2 p{float(e.button.x) * sx, float(e.button.y) * sy};
            m_mouseDown = false;
            m_host.touchUp(0, p);
            if (m_mirror) {
                m_host.touchUp(m_mirrorId, mirrored(p));
                m_usedIds.erase(m_mirrorId);
                m_mirror = false;
            }
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !ctx) break;
        eng::Vec2 p{e.tfinger.x * float(ctx->width()), e.tfinger.y * float(ctx->height())};
        int id = fingerId(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        if (e.type == SDL_FINGERDOWN) {
            m_host.touchDown(id, p);
        } else if (e.type == SDL_FINGERMOTION) {
            m_host.touchMove(id, p);
        } else {
            m_host.touchUp(id, p);
            m_fingers.erase({e.tfinger.touchId, e.tfinger.fingerId});
            m_usedIds.erase(id);
        }
        break;
    }
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (m_dialog && m_dialog->isOpen()) {
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_y)
                m_dialog->key(true);
            else if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK || k == SDLK_n)
                m_dialog->key(false);
            break;
        }
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            m_host.keyBack();
            break;
        case SDLK_F1:
        case SDLK_MENU:
        case SDLK_APPLICATION:
            m_host.keyMenu();
            break;
        case SDLK_F11:
            if (auto* w = ctx ? static_cast<SDL_Window*>(ctx->nativeWindow()) : nullptr)
                setFullscreen(!(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP));
            break;
        default:
            break;
        }
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            m_minimized = true;
            [[fallthrough]];
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
            // The touches in progress will never end normally.
            m_mouseDown = false;
            m_mirror = false;
            m_fingers.clear();
            m_usedIds.clear();
            m_host.enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            m_minimized = false;
            m_host.enterForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
            if (!m_minimized) m_host.enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            m_host.resize(e.window.data1, e.window.data2);
            break;
        }
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void WindowEvents::touch(TouchPhase phase, int id, eng::Vec2 pixel) {
    SDL_Event e{};
    auto* ctx = m_host.context();
    if (id == 0) {
        // Window units, the inverse of handle()'s scaling.
        int ww = ctx->width(), wh = ctx->height();
        SDL_GetWindowSize(static_cast<SDL_Window*>(ctx->nativeWindow()), &ww, &wh);
        int x = int(pixel.x * float(ww) / float(ctx->width()) + 0.5f);
        int y = int(pixel.y * float(wh) / float(ctx->height()) + 0.5f);
        if (phase == TouchPhase::Move) {
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = m_windowId;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.type = phase == TouchPhase::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = m_windowId;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = phase == TouchPhase::Down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
    } else {
        e.type = phase == TouchPhase::Down   ? SDL_FINGERDOWN
                 : phase == TouchPhase::Move ? SDL_FINGERMOTION
                                             : SDL_FINGERUP;
        e.tfinger.touchId = kDriverTouchDevice;
        e.tfinger.fingerId = id;
        e.tfinger.x = pixel.x / float(ctx->width());
        e.tfinger.y = pixel.y / float(ctx->height());
        e.tfinger.pressure = 1;
        e.tfinger.windowID = m_windowId;
    }
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

void WindowEvents::key(bool back) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = m_windowId;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = back ? SDLK_ESCAPE : SDLK_F1;
    e.key.keysym.scancode = back ? SDL_SCANCODE_ESCAPE : SDL_SCANCODE_F1;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

void WindowEvents::focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = m_windowId;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

void WindowEvents::resize(int width, int height) {
    auto* ctx = m_host.context();
    if (!ctx || !ctx->nativeWindow()) return;
    SDL_SetWindowSize(static_cast<SDL_Window*>(ctx->nativeWindow()), width, height);
    // The window manager may take a while or refuse; the frame follows the size the window gets.
    m_host.resize(width, height);
}

} // namespace host
