// The key-value settings store: small typed values that persist across runs.
//
// Values live in memory and reach the disk on flush(), which replaces the file atomically (temporary
// file, sync, rename, folder sync): a crash or kill at any moment leaves either the old or the new
// complete set. A file that cannot be read or fails its checks gives defaults and is moved aside to
// "<file>.corrupt" so nothing is overwritten unseen; copies kept before move on to ".corrupt.1" up to
// ".corrupt.4" (the five most recent are kept). Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace eng {

class Settings {
public:
    // The game's store: "settings.dat" in FileUtils' writable folder, opened on first use and flushed
    // at exit.
    static Settings& instance();

    // Opens (or starts) the store kept in the file `fullPath`; `flushOnDestroy` writes pending changes
    // when the object goes.
    explicit Settings(std::string fullPath, bool flushOnDestroy = true);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // A key never written returns `defaultValue`; so does a key of another kind that does not convert
    // (numbers convert between int, float and bool; a string converts when it is a number).
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    void removeKey(const std::string& key);

    // Writes the values if anything changed since the last flush; false when the write failed (the
    // values stay in memory and the next flush tries again).
    bool flush();
    const std::string& path() const { return m_path; }

    enum class Type : char { Bool = 'b', Integer = 'i', Float = 'f', String = 's' };
    struct Value {
        Type type;
        std::string text; // canonical text of the value
        bool operator==(const Value&) const = default;
    };

    // The file format, exposed for tests: serialise() and parse() are inverse; parse() returns false
    // for anything that is not a complete, intact file.
    static std::string serialise(const std::map<std::string, Value>& values);
    static bool parse(const std::string& text, std::map<std::string, Value>& out);

private:
    void load();
    void set(const std::string& key, Type type, std::string text);
    const Value* find(const std::string& key) const;

    std::string m_path;
    bool m_flushOnDestroy;
    bool m_dirty = false;
    std::map<std::string, Value> m_values;
};

} // namespace eng
