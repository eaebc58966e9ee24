// Plays sound keys of the sound table: preloads a key group, picks each play's file by the key's mode,
// can delay the start or cut the effect after a time, and is cleared between scenes.
//
// The game has one controller, `Common::sound`. Its update step runs on the engine's scheduler every 0.1 s
// from the first play on. Main thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "kx/utils/KXUtils.h"
#include "qz/SoundTemplate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct ConParam {
    unsigned effectId = 0xFFFFFFFFu;
    float remaining = 0;
    float delay = 0;
    std::string fileKey = "none";
    bool paused = false;
    bool loop = true;
    int state = 0; // 0 start now, 1 waiting for the delay, 2 playing with a time limit, 3 done
};

template <class T>
class QZAudioControllerT : public eng::Ref {
public:
    static constexpr unsigned NO_EFFECT = 0xFFFFFFFFu;

    QZAudioControllerT() = default;
    ~QZAudioControllerT() override {
        clearAll();
        if (m_ticking)
            if (eng::Scheduler* s = eng::Director::instance().scheduler())
                s->unschedule(this, "QZAudioController");
    }

    // Plays a key with its table values; -1 (all bits) for an unknown key.
    unsigned play(const std::string& key) {
        const T* record = ConfigDataTemplate<T>::Tem(key);
        if (!record) return NO_EFFECT;
        return play(key, record->duration, record->delay, record->loop);
    }

    // Starts the key's effect now, after `delay` seconds, or cut after `duration` seconds. A delayed play
    // answers the id of the key's previous effect.
    unsigned play(const std::string& key, float duration, float delay, bool loop) {
        // Scheduled on the first play; asked of the scheduler rather than remembered, so a director that
        // was reset (tests, a restarted engine) gets the step again.
        eng::Scheduler* scheduler = eng::Director::instance().scheduler();
        if (scheduler && !scheduler->isScheduled(this, "QZAudioController")) {
            scheduler->schedule(
                this, "QZAudioController", [this](float dt) { update(dt); }, 0.1f);
            m_ticking = true;
        }
        if (!containsKey(key)) return NO_EFFECT;
        preloadOne(key);
        std::string file = getSoundFilePath(key);
        KXUtils::seedRandom(static_cast<long>(KXUtils::millisecond()));
        ConParam& p = *m_playlist[key];
        p.state = delay > 0 ? 1 : (duration > 0 ? 2 : 0);
        p.fileKey = convertToKey(file);
        p.loop = loop;
        p.remaining = duration;
        p.delay = delay;
        p.paused = false;
        if (p.state == 0) {
            p.effectId = KXUtils::playEffect(p.fileKey, loop);
            p.state = 3;
        } else if (p.state == 2) {
            p.effectId = KXUtils::playEffect(p.fileKey, loop);
        }
        return p.effectId;
    }

    // Preloads every key of a group ("general" or "general:").
    void preload(const std::string& group) {
        std::vector<T*> records = ConfigDataTemplate<T>::Lis(group); // a copy: preloading may query again
        for (T* record : records)
            preloadOne(record->key);
    }

    void preloadOne(const std::string& key) {
        if (m_playlist.count(key)) return;
        const T* record = ConfigDataTemplate<T>::Tem(key);
        if (!record) return;
        m_playlist[key] = std::make_unique<ConParam>();
        std::vector<std::string> files;
        split(record->files, ":", files);
        for (const std::string& file : files) {
            auto [it, inserted] = m_loadedFiles.try_emplace(file, 0);
            if (inserted) KXUtils::addEffect(file);
            ++it->second;
        }
    }

    bool containsKey(const std::string& key) const { return ConfigDataTemplate<T>::Tem(key) != nullptr; }

    // The file for the next play of `key`, chosen by the key's mode.
    std::string getSoundFilePath(const std::string& key) {
        const T* record = ConfigDataTemplate<T>::Tem(key);
        if (!record) return {};
        std::vector<std::string> files;
        split(record->files, ":", files);
        const int n = static_cast<int>(files.size());
        int r = static_cast<int>(KXUtils::random48() % n);
        auto last = m_lastIndex.find(key);
        if (record->mode == "Order") {
            if (last == m_lastIndex.end()) {
                m_lastIndex[key] = 0;
                return files[0];
            }
            last->second = (last->second + 1) % n;
            return files[static_cast<std::size_t>(last->second)];
        }
        if (record->mode == "NoRepetitionRandom") {
            if (last == m_lastIndex.end()) {
                m_lastIndex[key] = r;
                return files[static_cast<std::size_t>(r)];
            }
            if (n >= 2) {
                std::vector<int> others;
                for (int i = 0; i < n; ++i)
                    if (i != last->second) others.push_back(i);
                int pick = others[static_cast<std::size_t>(KXUtils::random48() % (n - 1))];
                last->second = pick;
                return files[static_cast<std::size_t>(pick)];
            }
            return files[static_cast<std::size_t>(r)];
        }
        return files[static_cast<std::size_t>(r)];
    }

    // The key's record of play state, created when missing.
    ConParam* getFreeConParam(const std::string& key) {
        auto& slot = m_playlist[key];
        if (!slot) slot = std::make_unique<ConParam>();
        return slot.get();
    }

    static std::string convertToKey(const std::string& file) { return KXUtils::effectKeyOfFile(file); }

    // Splits at `separator`; an empty text gives one empty piece.
    static void split(const std::string& text, const std::string& separator, std::vector<std::string>& out) {
        std::size_t start = 0;
        for (;;) {
            std::size_t at = text.find(separator, start);
            out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos) break;
            start = at + separator.size();
        }
    }

    void clearPlaylist() { m_playlist.clear(); }

    // Stops everything and forgets every key, file and effect; the update step stays scheduled.
    void clearAll() {
        for (auto& [key, p] : m_playlist) {
            p->paused = false;
            p->state = 3;
        }
        KXUtils::stopAllEffect();
        clearPlaylist();
        KXUtils::clearEffect();
        m_loadedFiles.clear();
        m_lastIndex.clear();
    }

    void update(float t) {
        for (auto& [key, p] : m_playlist) {
            if (p->paused) continue;
            if (p->state == 1) {
                p->delay -= t;
                if (p->delay <= 0) {
                    p->effectId = KXUtils::playEffect(p->fileKey, p->loop);
                    p->state = p->remaining <= 0 ? 3 : 2;
                }
            } else if (p->state == 2) {
                p->remaining -= t;
                if (p->remaining < 0) {
                    KXUtils::stopEffect(p->effectId);
                    p->state = 3;
                }
            }
        }
    }

    bool isTicking() const { return m_ticking; }
    const std::map<std::string, std::unique_ptr<ConParam>>& playlist() const { return m_playlist; }
    const std::map<std::string, int>& loadedFiles() const { return m_loadedFiles; }

private:
    std::map<std::string, std::unique_ptr<ConParam>> m_playlist;
    std::map<std::string, int> m_loadedFiles;
    std::map<std::string, int> m_lastIndex;
    bool m_ticking = false;
};
