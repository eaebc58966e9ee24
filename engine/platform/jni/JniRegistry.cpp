#include "engine/platform/jni/JniRegistry.h"

#include "engine/base/Log.h"

#include <cstdarg>

namespace eng {

namespace {

struct JniClass : _jobject {
    explicit JniClass(std::string p) : path(std::move(p)) {}
    std::string path;
};

struct JniString : _jobject {
    explicit JniString(std::string t) : text(std::move(t)) {}
    std::string text;
};

// Splits "(ILjava/lang/String;)V" into parameter letters and the result letter; false if malformed.
bool parseSignature(const std::string& sig, std::vector<char>& params, char& result) {
    if (sig.size() < 3 || sig[0] != '(') return false;
    std::size_t i = 1;
    auto skipType = [&](char& letter) {
        bool array = false;
        while (i < sig.size() && sig[i] == '[') {
            array = true;
            ++i;
        }
        if (i >= sig.size()) return false;
        char c = sig[i];
        if (c == 'L') {
            std::size_t end = sig.find(';', i);
            if (end == std::string::npos) return false;
            i = end + 1;
        } else if (std::string("IZBCSJFDV").find(c) != std::string::npos) {
            ++i;
        } else {
            return false;
        }
        letter = array ? 'L' : c;
        return true;
    };
    while (i < sig.size() && sig[i] != ')') {
        char letter = 0;
        if (!skipType(letter) || letter == 'V') return false;
        params.push_back(letter);
    }
    if (i >= sig.size()) return false;
    ++i;
    if (!skipType(result)) return false;
    return i == sig.size();
}

std::vector<JniArg> readArgs(JniRegistry& reg, const JniRegistry::Method& m, va_list args) {
    std::vector<JniArg> out;
    for (char p : m.params) {
        switch (p) {
        case 'J':
            out.emplace_back(std::int64_t(va_arg(args, jlong)));
            break;
        case 'F':
        case 'D':
            out.emplace_back(va_arg(args, double)); // floats are promoted through varargs
            break;
        case 'L': {
            jobject obj = va_arg(args, jobject);
            auto* str = reg.isLocalRef(obj) ? dynamic_cast<JniString*>(obj) : nullptr;
            if (str)
                out.emplace_back(str->text);
            else
                out.emplace_back(std::monostate{});
            break;
        }
        default:
            out.emplace_back(std::int64_t(va_arg(args, int)));
            break;
        }
    }
    return out;
}

std::optional<std::string> invoke(JniRegistry& reg, jmethodID id, va_list args) {
    const JniRegistry::Method* m = reg.method(id);
    if (!m) {
        ENG_LOG_DEBUG("jni", "call through an unknown method id ignored");
        return std::nullopt;
    }
    std::vector<JniArg> values = readArgs(reg, *m, args);
    try {
        return m->call(values);
    } catch (const std::exception& e) {
        ENG_LOG_WARN("jni", "%s.%s threw: %s", m->classPath.c_str(), m->name.c_str(), e.what());
        reg.exceptionPending = true;
        return std::nullopt;
    }
}

} // namespace

JniRegistry::JniRegistry() : m_env(new JNIEnv) {}

JniRegistry& JniRegistry::instance() {
    static JniRegistry registry;
    return registry;
}

JNIEnv* JniRegistry::env() {
    return m_env.get();
}

void JniRegistry::registerStaticMethod(const std::string& classPath, const std::string& name,
                                       const std::string& signature, StaticMethod call) {
    auto m = std::make_unique<Method>();
    if (!parseSignature(signature, m->params, m->result)) {
        ENG_LOG_WARN("jni", "bad signature %s for %s.%s: not registered", signature.c_str(),
                     classPath.c_str(), name.c_str());
        return;
    }
    m->classPath = classPath;
    m->name = name;
    m->signature = signature;
    m->call = std::move(call);
    m_methods[classPath + '.' + name + signature] = std::move(m);
}

void JniRegistry::unregisterClass(const std::string& classPath) {
    std::erase_if(m_methods, [&](const auto& entry) { return entry.second->classPath == classPath; });
}

bool JniRegistry::hasMethod(const std::string& classPath, const std::string& name,
                            const std::string& signature) const {
    return m_methods.count(classPath + '.' + name + signature) != 0;
}

jclass JniRegistry::findClass(const char* name) {
    std::string path = name ? name : "";
    for (const auto& [key, m] : m_methods)
        if (m->classPath == path) return adopt(std::make_unique<JniClass>(path));
    exceptionPending = true; // NoClassDefFoundError
    return nullptr;
}

jmethodID JniRegistry::methodId(jclass cls, const char* name, const char* signature) {
    auto* c = isLocalRef(cls) ? dynamic_cast<JniClass*>(cls) : nullptr;
    if (c && name && signature) {
        auto it = m_methods.find(c->path + '.' + name + signature);
        if (it != m_methods.end()) return reinterpret_cast<jmethodID>(it->second.get());
    }
    exceptionPending = true; // NoSuchMethodError
    return nullptr;
}

const JniRegistry::Method* JniRegistry::method(jmethodID id) const {
    // Ids are checked against the live methods, so one kept across an unregistration is harmless.
    for (const auto& [key, m] : m_methods)
        if (reinterpret_cast<jmethodID>(m.get()) == id) return m.get();
    return nullptr;
}

jobject JniRegistry::adopt(std::unique_ptr<_jobject> obj) {
    jobject raw = obj.release();
    m_localRefs.insert(raw);
    return raw;
}

void JniRegistry::deleteLocalRef(jobject obj) {
    if (m_localRefs.erase(obj)) delete obj;
}

void JniRegistry::deleteAllLocalRefs() {
    for (jobject obj : m_localRefs)
        delete obj;
    m_localRefs.clear();
}

} // namespace eng

using eng::JniRegistry;

jclass JNIEnv::FindClass(const char* name) {
    return JniRegistry::instance().findClass(name);
}

jmethodID JNIEnv::GetStaticMethodID(jclass cls, const char* name, const char* signature) {
    return JniRegistry::instance().methodId(cls, name, signature);
}

void JNIEnv::CallStaticVoidMethod(jclass, jmethodID method, ...) {
    va_list args;
    va_start(args, method);
    eng::invoke(JniRegistry::instance(), method, args);
    va_end(args);
}

jobject JNIEnv::CallStaticObjectMethod(jclass, jmethodID method, ...) {
    va_list args;
    va_start(args, method);
    auto result = eng::invoke(JniRegistry::instance(), method, args);
    va_end(args);
    if (!result) return nullptr;
    return JniRegistry::instance().adopt(std::make_unique<eng::JniString>(*result));
}

jstring JNIEnv::NewStringUTF(const char* utf) {
    if (!utf) return nullptr;
    return JniRegistry::instance().adopt(std::make_unique<eng::JniString>(utf));
}

const char* JNIEnv::GetStringUTFChars(jstring str, jboolean* isCopy) {
    if (isCopy) *isCopy = JNI_FALSE;
    auto& reg = JniRegistry::instance();
    auto* s = reg.isLocalRef(str) ? dynamic_cast<eng::JniString*>(str) : nullptr;
    return s ? s->text.c_str() : nullptr;
}

void JNIEnv::ReleaseStringUTFChars(jstring, const char*) {}

void JNIEnv::DeleteLocalRef(jobject obj) {
    JniRegistry::instance().deleteLocalRef(obj);
}

jboolean JNIEnv::ExceptionCheck() {
    return JniRegistry::instance().exceptionPending ? JNI_TRUE : JNI_FALSE;
}

void JNIEnv::ExceptionClear() {
    JniRegistry::instance().exceptionPending = false;
}
