// The static methods behind the fake JNIEnv of Jni.h: the host registers its class's methods here by
// class path, name and JNI signature, and the game's JNI calls reach them.
#pragma once

#include "engine/platform/jni/Jni.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace eng {

// One argument of a static call: null object, integer (I, Z, B, C, S, J), floating (F, D) or string.
using JniArg = std::variant<std::monostate, std::int64_t, double, std::string>;

class JniRegistry {
public:
    // What a method returns: a string for object-returning methods, nothing for void ones (or null).
    using StaticMethod = std::function<std::optional<std::string>(const std::vector<JniArg>& args)>;

    static JniRegistry& instance();

    // Registers (or replaces) a static method. `signature` is a JNI method descriptor such as
    // "(ILjava/lang/String;)V"; its parameters decide how the varargs of a call are read. Only I, Z, B,
    // C, S, J, F, D and object (L...; or arrays, passed as null/strings) parameters are understood.
    void registerStaticMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature, StaticMethod method);
    void unregisterClass(const std::string& classPath);
    bool hasMethod(const std::string& classPath, const std::string& name, const std::string& signature) const;

    // The environment the game's JNI helper hands out.
    JNIEnv* env();

    // Local references (strings, classes) currently alive; the host frees the leftovers after each frame
    // as a JVM does when a native call returns.
    std::size_t localRefCount() const { return m_localRefs.size(); }
    void deleteAllLocalRefs();

    // Used by JNIEnv.
    struct Method {
        std::string classPath, name, signature;
        std::vector<char> params; // one type letter per parameter ('L' for objects)
        char result = 'V';
        StaticMethod call;
    };
    jclass findClass(const char* name);
    jmethodID methodId(jclass cls, const char* name, const char* signature);
    const Method* method(jmethodID id) const;
    jobject adopt(std::unique_ptr<_jobject> obj);
    bool isLocalRef(jobject obj) const { return m_localRefs.count(obj) != 0; }
    void deleteLocalRef(jobject obj);
    bool exceptionPending = false;

private:
    JniRegistry();
    std::map<std::string, std::unique_ptr<Method>> m_methods; // by class + '.' + name + signature
    std::set<jobject> m_localRefs;
    std::unique_ptr<JNIEnv> m_env;
};

} // namespace eng
