// Which language the game runs in, and its name.
//
// The persisted integer "LanguageType" wins; when it is absent (-1) the device language is used. Only the
// sound table depends on the language. Main thread only.
#pragma once

#include <functional>
#include <string>

class ConfigLanguageSetting {
public:
    // Creates the setting on first use and queries the language.
    static ConfigLanguageSetting* instance();
    // Destroys the setting; the next instance() queries again.
    static void release();

    // Where the device language comes from (the application's language number); English when unset.
    static void setDeviceLanguageSource(std::function<int()> source);

    void queryUsedLanguage();
    int getCurLanguage() const { return m_language; }
    const std::string& getCurLanguageName() const { return m_languageName; }
    // Persists the choice (written and flushed at once) and switches to it.
    void setCurLanguage(int language);

    static std::string calcLanguageName(int language);

private:
    ConfigLanguageSetting() = default;

    int m_language = 0;
    std::string m_languageName = "English";
};
