// The JNI-shaped calling convention between the game and its host application, without a JVM.
//
// On the phone the game calls static Java methods of its host class through JNI and the host calls back
// into two exported `Java_...` functions. On the desktop the same code runs against these types: a
// JNIEnv whose functions look methods up in JniRegistry (where the host registered them) and strings
// that are plain heap objects. Only what the game uses is offered: class and static-method lookup,
// static void/object calls with int and string arguments, UTF strings, local references and the
// pending-exception flag. A missing class or method gives null and a pending exception, as JNI does;
// calling a null method id does nothing (a query answers null). Main thread only.
#pragma once

#include <cstdint>

using jint = std::int32_t;
using jlong = std::int64_t;
using jboolean = std::uint8_t;
using jfloat = float;
using jdouble = double;

constexpr jboolean JNI_FALSE = 0;
constexpr jboolean JNI_TRUE = 1;

class _jobject {
public:
    virtual ~_jobject() = default;
};
using jobject = _jobject*;
using jclass = jobject;
using jstring = jobject;

struct _jmethodID;
using jmethodID = _jmethodID*;

namespace eng {
class JniRegistry;
}

class JNIEnv {
public:
    // A new local reference to the registered class ("kx/utils/KXUtils"), or null with a pending exception.
    jclass FindClass(const char* name);
    // The method registered under exactly this name and signature, or null with a pending exception.
    jmethodID GetStaticMethodID(jclass cls, const char* name, const char* signature);
    // Arguments follow the method's signature: I/Z/B/C/S as int, J as jlong, F/D as double, L...; as jobject.
    void CallStaticVoidMethod(jclass cls, jmethodID method, ...);
    // Returns a new local reference (a jstring for "Ljava/lang/String;" results), or null.
    jobject CallStaticObjectMethod(jclass cls, jmethodID method, ...);
    // A new local string holding a copy of `utf` (null gives null).
    jstring NewStringUTF(const char* utf);
    // The string's characters, valid until ReleaseStringUTFChars; null for a null or foreign object.
    const char* GetStringUTFChars(jstring str, jboolean* isCopy);
    void ReleaseStringUTFChars(jstring str, const char* chars);
    // Frees a local reference; null or unknown objects are ignored.
    void DeleteLocalRef(jobject obj);
    jboolean ExceptionCheck();
    void ExceptionClear();

private:
    friend class eng::JniRegistry;
    JNIEnv() = default;
};
