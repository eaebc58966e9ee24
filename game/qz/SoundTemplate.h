// The sound table: which files stand behind each sound key ("group:event") and how one is chosen.
//
// Scenes never name sound files; they play keys through the audio controller, which reads this table.
// The table is built in code on first use and rebuilt when the language name changes, so that a language
// could have its own voice files. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct SoundTemplate {
    std::string key;    // group, colon, event
    std::string mode;   // "Order", "NoRepetitionRandom", anything else picks at random
    std::string files;  // file paths joined by ":"; may be empty (a silent key)
    float duration = 0; // seconds after which the playing effect is cut; 0 = play to the end
    float delay = 0;    // seconds to wait before starting
    bool loop = false;
    float volume = 1.0f;          // carried, not used by the controller
    float value1 = 0, value2 = 0; // carried, not used

    // Makes sure the table is built for the current language; every query calls it first.
    static void InitData();
};

template <class T>
class ConfigDataTemplate {
public:
    // The record for `key`, or null when there is none (callers check with the controller's containsKey).
    static T* Tem(const std::string& key) {
        T::InitData();
        auto it = mapdata.find(key);
        return it == mapdata.end() ? nullptr : it->second.get();
    }

    // The records whose key begins with prefix + ":" (a prefix ending in ":" is used as it is), in key
    // order. An empty prefix gives an empty list. The list is reused by the next call.
    static std::vector<T*>& Lis(const std::string& prefix) {
        T::InitData();
        arr.clear();
        if (prefix.empty()) return arr;
        std::string head = prefix.back() == ':' ? prefix : prefix + ":";
        for (auto it = mapdata.lower_bound(head);
             it != mapdata.end() && it->first.compare(0, head.size(), head) == 0; ++it)
            arr.push_back(it->second.get());
        return arr;
    }

    // Destroys all records.
    static void Release() {
        arr.clear();
        mapdata.clear();
        isInstance = false;
    }

    // Adds a record unless its key is present already (the first record of a key wins).
    static void insert(std::unique_ptr<T> record) {
        std::string key = record->key;
        mapdata.emplace(std::move(key), std::move(record));
    }

    static inline std::map<std::string, std::unique_ptr<T>> mapdata;
    static inline std::vector<T*> arr;
    static inline std::string lastLoadLanguage = "None";
    static inline bool isInstance = false;
};
