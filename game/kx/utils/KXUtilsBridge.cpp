// Calls into the host application and the answers that come back.
//
// Answers are queued, each record owning its own copy of the value, and delivered on the next scheduler
// tick in arrival order; the pending target is retained while a request is open and forgotten once it has
// been answered or has left the stage, so a late or unrelated answer never reaches a freed or foreign
// scene.
#include "kx/utils/KXUtils.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/jni/JniRegistry.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <deque>

namespace {

const char* const HOST_CLASS = "kx/utils/KXUtils";
const char* const SIG_VOID = "(ILjava/lang/String;)V";
const char* const SIG_VOID_CALLBACK = "(IILjava/lang/String;)V";
const char* const SIG_QUERY = "(ILjava/lang/String;)Ljava/lang/String;";

struct StaticMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

bool getStaticMethodInfo(StaticMethodInfo& info, const char* className, const char* methodName,
                         const char* signature) {
    JNIEnv* env = eng::JniRegistry::instance().env();
    jclass cls = env->FindClass(className);
    if (!cls) {
        env->ExceptionClear();
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "getStaticMethodInfo", "host class not found");
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "getStaticMethodInfo", methodName);
        return false;
    }
    info = {env, cls, method};
    return true;
}

struct PendingTarget {
    eng::RefPtr<eng::Ref> target;
    SEL_HostCallback selector = nullptr;
    unsigned request = 0; // which request it belongs to
};

struct Delivery {
    PendingTarget to; // bound when the answer arrives
    int tag;
    std::string value;
};

// The timer object the deliveries are scheduled on.
class KXUtilsTimer : public eng::Ref {
public:
    static KXUtilsTimer& instance() {
        static KXUtilsTimer* timer = new KXUtilsTimer; // lives as long as the process
        return *timer;
    }
    PendingTarget pending;
    unsigned requests = 0;
    std::deque<Delivery> queue;
    bool scheduled = false;

    void schedule() {
        if (scheduled) return;
        eng::Scheduler* scheduler = eng::Director::instance().scheduler();
        if (!scheduler) return;
        scheduled = true;
        scheduler->schedule(
            this, "KXUtilsTimer", [this](float) { tick(); }, 0);
    }

    void tick() {
        eng::Director::instance().scheduler()->unschedule(this, "KXUtilsTimer");
        scheduled = false;
        // Only what was queued before this tick; answers produced while delivering wait for the next one.
        std::size_t count = queue.size();
        while (count-- > 0 && !queue.empty()) {
            Delivery d = std::move(queue.front());
            queue.pop_front();
            deliver(d);
        }
        if (!queue.empty()) schedule();
    }

    void deliver(const Delivery& d) {
        // An answered request is over, unless the target asked again meanwhile (a newer request).
        if (pending.request == d.to.request) pending = {};
        if (auto* node = dynamic_cast<eng::Node*>(d.to.target.get()); node && !node->isRunning()) {
            eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s %d", "deliver", "target left the stage, tag",
                     d.tag);
            return;
        }
        ((*d.to.target).*(d.to.selector))(d.tag, d.value.c_str());
    }
};

void postNotification(const std::string& name, const std::string& payload) {
    eng::NotificationCenter::instance().postNotification(name, eng::String::create(payload));
}

std::string stringFromHost(JNIEnv* env, jstring value) {
    if (!env || !value) return {};
    const char* chars = env->GetStringUTFChars(value, nullptr);
    std::string text = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(value, chars);
    return text;
}

} // namespace

void KXUtils::callaction_void(int code, const char* argument) {
    eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s %d", "callaction_void", "actiontype", code);
    StaticMethodInfo info;
    if (!getStaticMethodInfo(info, HOST_CLASS, "cpp_actionvoid", SIG_VOID)) return;
    jstring arg = info.env->NewStringUTF(argument ? argument : "");
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(code), arg);
    info.env->DeleteLocalRef(arg);
    info.env->DeleteLocalRef(info.classID);
}

void KXUtils::callaction_void_callback(int code, int tag, const char* argument, eng::Ref* target,
                                       SEL_HostCallback selector) {
    eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s %d", "callaction_void_callback", "actiontype", code);
    auto& timer = KXUtilsTimer::instance();
    timer.pending = {eng::RefPtr<eng::Ref>(target), selector, ++timer.requests};
    StaticMethodInfo info;
    if (!getStaticMethodInfo(info, HOST_CLASS, "cpp_actionvoid_callback", SIG_VOID_CALLBACK)) return;
    jstring arg = info.env->NewStringUTF(argument ? argument : "");
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(code),
                                   static_cast<jint>(tag), arg);
    info.env->DeleteLocalRef(arg);
    info.env->DeleteLocalRef(info.classID);
}

std::string KXUtils::callaction_retstr(int code, const char* argument) {
    if (code != 57 && code != 38) // polled often
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s %d", "callaction_retstr", "actiontype", code);
    StaticMethodInfo info;
    if (!getStaticMethodInfo(info, HOST_CLASS, "cpp_action_retstring", SIG_QUERY)) return {};
    jstring arg = info.env->NewStringUTF(argument ? argument : "");
    jobject answer =
        info.env->CallStaticObjectMethod(info.classID, info.methodID, static_cast<jint>(code), arg);
    std::string text = stringFromHost(info.env, static_cast<jstring>(answer));
    if (answer) info.env->DeleteLocalRef(answer);
    info.env->DeleteLocalRef(arg);
    info.env->DeleteLocalRef(info.classID);
    return text;
}

void KXUtils::cancelPendingCallback(eng::Ref* target) {
    auto& timer = KXUtilsTimer::instance();
    if (target && timer.pending.target.get() == target) timer.pending = {};
}

std::size_t KXUtils::pendingDeliveries() {
    return KXUtilsTimer::instance().queue.size();
}

void KXUtils::resetBridgeForTests() {
    auto& timer = KXUtilsTimer::instance();
    timer.pending = {};
    timer.queue.clear();
    if (timer.scheduled && eng::Director::instance().scheduler())
        eng::Director::instance().scheduler()->unschedule(&timer, "KXUtilsTimer");
    timer.scheduled = false;
}

extern "C" void Java_kx_utils_KXUtils_cppcallback(JNIEnv* env, jclass, jint tag, jstring value, jint action) {
    if (tag == 15) {
        eng::TextureCache::instance().removeUnusedTextures();
        return;
    }
    std::string text = stringFromHost(env, value);
    if (action == 56) {
        std::size_t comma = text.find(',');
        if (comma == std::string::npos || comma == 0) return;
        postNotification(text.substr(0, comma), text.substr(comma + 1));
        return;
    }
    if (action == 54 || action == 55) {
        eng::AudioEngine& audio = eng::AudioEngine::instance();
        if (action == 54) {
            audio.pauseBackgroundMusic();
            audio.pauseAllEffects();
        } else {
            audio.resumeBackgroundMusic();
            audio.resumeAllEffects();
        }
        return;
    }
    auto& timer = KXUtilsTimer::instance();
    if (!timer.pending.target || !timer.pending.selector) return;
    timer.queue.push_back({timer.pending, tag, std::move(text)});
    timer.schedule();
}

extern "C" jstring Java_kx_utils_KXUtils_javaActionRetString(JNIEnv* env, jclass, jint) {
    return env ? env->NewStringUTF("") : nullptr;
}

void KXUtils::showMessage(const char* text) {
    callaction_void_callback(7, -1, text, nullptr, nullptr);
}

void KXUtils::showMessageYesNo(const char* text, int tag, eng::Ref* target, SEL_HostCallback selector) {
    callaction_void_callback(3, tag, text, target, selector);
}

void KXUtils::openURL(const char* address) {
    callaction_void(1, address);
}

void KXUtils::sendEMail(const char* to, const char* subject, const char* body, const char* attachment) {
    std::string arg = std::string(to ? to : "") + "|" + (subject ? subject : "") + "|" + (body ? body : "") +
                      "|" + (attachment ? attachment : "");
    callaction_void(2, arg.c_str());
}

void KXUtils::facebookUploadPhoto(const char* path, const char* text, const char* title) {
    std::string arg = std::string(text ? text : "") + "|" + (path ? path : "") + "|" + (title ? title : "");
    callaction_void(8, arg.c_str());
}

void KXUtils::showARCamera(int tag, const char* path, bool f1, bool f2, bool f3, bool f4, eng::Ref* target,
                           SEL_HostCallback selector, bool f5, const char* text) {
    auto flag = [](bool f) { return f ? "1" : "0"; };
    std::string arg = std::string(path ? path : "") + "|" + flag(f1) + "|" + flag(f2) + "|" + flag(f3) + "|" +
                      flag(f4) + "|" + flag(f5) + "|" + (text ? text : "");
    callaction_void_callback(30, tag, arg.c_str(), target, selector);
}

void KXUtils::showForParentDialog(const char* id, const char* address) {
    std::string arg = std::string(id ? id : "") + "|" + (address ? address : "");
    callaction_void(63, arg.c_str());
}

void KXUtils::umengEvent(const char* event, const std::vector<std::string>& values) {
    std::string arg = event ? event : "";
    for (const std::string& v : values)
        arg += "," + v;
    callaction_void(43, arg.c_str());
}

void KXUtils::hideAds() {
    callaction_void(13, "");
}

std::string KXUtils::getTemporaryFolderPath() {
    std::string folder = callaction_retstr(40, "");
    if (folder.empty() || folder.back() != '/') {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "getTemporaryFolderPath",
                 "no usable folder from host");
        return {};
    }
    return folder;
}
