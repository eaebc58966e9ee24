#include "scenes/minigames/DailyTaskRecord.h"

#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "kx/utils/KXUtils.h"

namespace {

eng::Settings& defaultStore() {
    return eng::Settings::instance();
}

bool validTask(int task) {
    return task >= 1 && task <= DailyTaskRecord::TASK_COUNT;
}

// Reads an integer that must be one of the accepted values; anything else (a missing key, a text, a
// number out of range) gives `fallback`. The stored value is left alone: it is only replaced when the
// record is next written on purpose, so nothing is lost by reading.
template <class Accept>
int readChecked(eng::Settings& store, const std::string& key, int fallback, Accept accept) {
    if (!store.hasKey(key)) return fallback;
    const int sentinel = -2147483647;
    int v = store.getIntegerForKey(key, sentinel);
    if (v == sentinel || !accept(v)) {
        ENG_LOG_DEBUG("KXUtils", "%s: %s %s", "DailyTaskRecord", "ignoring a malformed value of",
                      key.c_str());
        return fallback;
    }
    return v;
}

} // namespace

int DailyTaskRecord::variantCount(int task) {
    if (!validTask(task)) return 0;
    return task == 3 ? 2 : 3;
}

std::string DailyTaskRecord::key(const char* prefix, int task) {
    return KXUtils::stringAddInt(prefix, task, 3);
}

int DailyTaskRecord::state(int task, eng::Settings& store) {
    if (!validTask(task)) return NOT_SET;
    return readChecked(store, key("game", task), NOT_SET, [](int v) { return v == OPEN || v == DONE; });
}
int DailyTaskRecord::state(int task) {
    return state(task, defaultStore());
}

int DailyTaskRecord::kind(int task, eng::Settings& store) {
    if (!validTask(task)) return 1;
    int count = variantCount(task);
    return readChecked(store, key("gameKinds", task), 1, [count](int v) { return v >= 1 && v <= count; });
}
int DailyTaskRecord::kind(int task) {
    return kind(task, defaultStore());
}

bool DailyTaskRecord::bubble(int task, eng::Settings& store) {
    if (!validTask(task)) return true;
    return readChecked(store, key("bubble", task), 0, [](int v) { return v == 0 || v == 1; }) == 1;
}
bool DailyTaskRecord::bubble(int task) {
    return bubble(task, defaultStore());
}

void DailyTaskRecord::setBubble(int task) {
    if (!validTask(task)) return;
    eng::Settings& store = defaultStore();
    store.setIntegerForKey(key("bubble", task), 1);
    store.flush();
}

int DailyTaskRecord::starCount(eng::Settings& store) {
    return readChecked(store, "starCountInt", 0, [](int v) { return v >= 0; });
}
int DailyTaskRecord::starCount() {
    return starCount(defaultStore());
}

std::string DailyTaskRecord::lastDay() {
    return defaultStore().getStringForKey("lastDay", "");
}

bool DailyTaskRecord::isAllFinished(eng::Settings& store) {
    for (int n = 1; n <= TASK_COUNT; ++n)
        if (state(n, store) == OPEN) return false;
    return true;
}
bool DailyTaskRecord::isAllFinished() {
    return isAllFinished(defaultStore());
}

bool DailyTaskRecord::refreshForToday(const std::string& today, const std::function<int(int)>& random,
                                      eng::Settings& store) {
    const bool newDay = today != store.getStringForKey("lastDay", "");
    store.setStringForKey("lastDay", today);
    bool fresh = false;
    if (newDay && isAllFinished(store)) {
        for (int n = 1; n <= TASK_COUNT; ++n) {
            store.setIntegerForKey(key("game", n), OPEN);
            store.setIntegerForKey(key("bubble", n), 0);
            store.setIntegerForKey(key("starGiven", n), 0);
            int r = random ? random(variantCount(n)) : 0;
            if (r < 0 || r >= variantCount(n)) r = 0;
            store.setIntegerForKey(key("gameKinds", n), 1 + r);
        }
        fresh = true;
    }
    store.flush();
    return fresh;
}
bool DailyTaskRecord::refreshForToday(const std::string& today) {
    return refreshForToday(
        today, [](int n) { return KXUtils::randomInt(n); }, defaultStore());
}

bool DailyTaskRecord::record(int task, int kind, eng::Settings& store) {
    if (!validTask(task)) return false;
    if (state(task, store) == DONE) return false;
    if (DailyTaskRecord::kind(task, store) != kind) return false;
    store.setIntegerForKey(key("game", task), DONE);
    // A reopened task can be fulfilled again, but its star was already counted in this set.
    const std::string given = key("starGiven", task);
    if (store.getIntegerForKey(given, 0) != 1) {
        store.setIntegerForKey("starCountInt", starCount(store) + 1);
        store.setIntegerForKey(given, 1);
    }
    store.flush();
    return true;
}
bool DailyTaskRecord::record(int task, int kind) {
    return record(task, kind, defaultStore());
}

void DailyTaskRecord::reopen(int task, eng::Settings& store) {
    if (!validTask(task)) return;
    store.setIntegerForKey(key("game", task), OPEN);
    store.flush();
}
void DailyTaskRecord::reopen(int task) {
    reopen(task, defaultStore());
}
