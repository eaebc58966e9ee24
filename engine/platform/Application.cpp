#include "engine/platform/Application.h"

namespace eng {

namespace {
Application* g_instance = nullptr;
int g_language = 0;
} // namespace

Application::Application() {
    g_instance = this;
}

Application::~Application() {
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::instance() {
    return g_instance;
}
int Application::getCurrentLanguage() {
    return g_language;
}
void Application::setCurrentLanguage(int language) {
    g_language = language;
}

} // namespace eng
