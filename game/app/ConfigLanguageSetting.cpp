#include "app/ConfigLanguageSetting.h"

#include "engine/platform/Settings.h"

#include <memory>

namespace {

const char* const LANGUAGE_KEY = "LanguageType";

std::unique_ptr<ConfigLanguageSetting>& singleton() {
    static std::unique_ptr<ConfigLanguageSetting> s;
    return s;
}

std::function<int()>& deviceLanguage() {
    static std::function<int()> source;
    return source;
}

} // namespace

ConfigLanguageSetting* ConfigLanguageSetting::instance() {
    auto& s = singleton();
    if (!s) {
        s.reset(new ConfigLanguageSetting);
        s->queryUsedLanguage();
    }
    return s.get();
}

void ConfigLanguageSetting::release() {
    singleton().reset();
}

void ConfigLanguageSetting::setDeviceLanguageSource(std::function<int()> source) {
    deviceLanguage() = std::move(source);
}

void ConfigLanguageSetting::queryUsedLanguage() {
    int language = eng::Settings::instance().getIntegerForKey(LANGUAGE_KEY, -1);
    if (language == -1) language = deviceLanguage() ? deviceLanguage()() : 0;
    m_language = language;
    m_languageName = calcLanguageName(language);
}

void ConfigLanguageSetting::setCurLanguage(int language) {
    eng::Settings& settings = eng::Settings::instance();
    settings.setIntegerForKey(LANGUAGE_KEY, language);
    settings.flush();
    m_language = language;
    m_languageName = calcLanguageName(language);
}

std::string ConfigLanguageSetting::calcLanguageName(int language) {
    static const char* const NAMES[] = {"English",   "Chinese",    "French",  "Italian", "German",
                                        "Spanish",   "Dutch",      "Russian", "Korean",  "Japanese",
                                        "Hungarian", "Portuguese", "Arabic"};
    if (language < 0 || language >= static_cast<int>(std::size(NAMES))) return "Default";
    return NAMES[language];
}
