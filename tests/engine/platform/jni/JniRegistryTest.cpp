#include "engine/platform/jni/JniRegistry.h"

#include <gtest/gtest.h>

namespace {

using eng::JniArg;
using eng::JniRegistry;

constexpr const char* kClass = "test/Host";

// What the game's helper does for a query: look up, call, copy the answer, release the references.
std::string query(const char* method, const char* signature, int code, const char* arg) {
    JNIEnv* env = JniRegistry::instance().env();
    jclass cls = env->FindClass(kClass);
    if (!cls) {
        env->ExceptionClear();
        return "";
    }
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (!id) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return "";
    }
    jstring jarg = env->NewStringUTF(arg ? arg : "");
    jstring result = static_cast<jstring>(env->CallStaticObjectMethod(cls, id, code, jarg));
    std::string out;
    if (const char* chars = env->GetStringUTFChars(result, nullptr)) {
        out = chars;
        env->ReleaseStringUTFChars(result, chars);
    }
    env->DeleteLocalRef(result);
    env->DeleteLocalRef(jarg);
    env->DeleteLocalRef(cls);
    return out;
}

class Jni : public ::testing::Test {
protected:
    void TearDown() override {
        JniRegistry::instance().unregisterClass(kClass);
        JniRegistry::instance().env()->ExceptionClear();
    }
    JniRegistry& reg = JniRegistry::instance();
    JNIEnv* env = JniRegistry::instance().env();
};

TEST_F(Jni, CallsReachTheRegisteredMethodWithTheirArguments) {
    std::vector<JniArg> seen;
    reg.registerStaticMethod(kClass, "act", "(IILjava/lang/String;)V", [&](const auto& args) {
        seen = args;
        return std::optional<std::string>();
    });
    reg.registerStaticMethod(kClass, "ask", "(ILjava/lang/String;)Ljava/lang/String;", [](const auto& args) {
        return std::optional<std::string>(std::to_string(std::get<std::int64_t>(args[0])) + ":" +
                                          std::get<std::string>(args[1]));
    });
    jclass cls = env->FindClass(kClass);
    ASSERT_NE(cls, nullptr);
    jmethodID act = env->GetStaticMethodID(cls, "act", "(IILjava/lang/String;)V");
    ASSERT_NE(act, nullptr);
    jstring s = env->NewStringUTF("héllo|x");
    env->CallStaticVoidMethod(cls, act, 3, -107, s);
    env->CallStaticVoidMethod(cls, act, 4, 5, static_cast<jstring>(nullptr));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(std::get<std::int64_t>(seen[0]), 4);
    EXPECT_EQ(std::get<std::int64_t>(seen[1]), 5);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(seen[2]));
    env->CallStaticVoidMethod(cls, act, 3, -107, s);
    EXPECT_EQ(std::get<std::int64_t>(seen[1]), -107);
    EXPECT_EQ(std::get<std::string>(seen[2]), "héllo|x");
    env->DeleteLocalRef(s);
    env->DeleteLocalRef(cls);
    EXPECT_EQ(query("ask", "(ILjava/lang/String;)Ljava/lang/String;", 33, "arg"), "33:arg");
    EXPECT_EQ(reg.localRefCount(), 0u);
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(Jni, MissingClassOrMethodIsANoOpAndAQueryAnswersEmpty) {
    EXPECT_EQ(query("ask", "(ILjava/lang/String;)Ljava/lang/String;", 1, "x"), ""); // no class
    reg.registerStaticMethod(kClass, "ask", "(ILjava/lang/String;)Ljava/lang/String;",
                             [](const auto&) { return std::optional<std::string>("answer"); });
    // The lookup matches name and signature exactly.
    EXPECT_EQ(query("ask", "(Ljava/lang/String;)Ljava/lang/String;", 1, "x"), "");
    EXPECT_EQ(query("other", "(ILjava/lang/String;)Ljava/lang/String;", 1, "x"), "");
    jclass cls = env->FindClass(kClass);
    EXPECT_EQ(env->GetStaticMethodID(cls, "nothing", "()V"), nullptr);
    EXPECT_TRUE(env->ExceptionCheck());
    env->ExceptionClear();
    env->CallStaticVoidMethod(cls, nullptr, 1);
    EXPECT_EQ(env->CallStaticObjectMethod(cls, nullptr, 1), nullptr);
    env->DeleteLocalRef(cls);
    EXPECT_EQ(reg.localRefCount(), 0u);
}

TEST_F(Jni, AMethodIdKeptAcrossUnregistrationIsHarmless) {
    int calls = 0;
    reg.registerStaticMethod(kClass, "act", "(I)V", [&](const auto&) {
        ++calls;
        return std::optional<std::string>();
    });
    jclass cls = env->FindClass(kClass);
    jmethodID id = env->GetStaticMethodID(cls, "act", "(I)V");
    env->CallStaticVoidMethod(cls, id, 1);
    reg.unregisterClass(kClass);
    env->CallStaticVoidMethod(cls, id, 1);
    EXPECT_EQ(calls, 1);
    env->DeleteLocalRef(cls);
}

TEST_F(Jni, SignaturesDecideHowArgumentsAreRead) {
    std::vector<JniArg> seen;
    auto keep = [&](const auto& args) {
        seen = args;
        return std::optional<std::string>();
    };
    reg.registerStaticMethod(kClass, "mixed", "(JZDF[Ljava/lang/String;Ljava/lang/String;)V", keep);
    reg.registerStaticMethod(kClass, "broken", "(IX)V", keep);
    reg.registerStaticMethod(kClass, "broken2", "(I", keep);
    EXPECT_FALSE(reg.hasMethod(kClass, "broken", "(IX)V"));
    EXPECT_FALSE(reg.hasMethod(kClass, "broken2", "(I"));
    jclass cls = env->FindClass(kClass);
    jmethodID id = env->GetStaticMethodID(cls, "mixed", "(JZDF[Ljava/lang/String;Ljava/lang/String;)V");
    jstring s = env->NewStringUTF("last");
    env->CallStaticVoidMethod(cls, id, jlong(1) << 40, jboolean(1), 2.5, 0.5f, static_cast<jobject>(nullptr),
                              s);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(std::get<std::int64_t>(seen[0]), std::int64_t(1) << 40);
    EXPECT_EQ(std::get<std::int64_t>(seen[1]), 1);
    EXPECT_EQ(std::get<double>(seen[2]), 2.5);
    EXPECT_EQ(std::get<double>(seen[3]), 0.5);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(seen[4]));
    EXPECT_EQ(std::get<std::string>(seen[5]), "last");
    reg.deleteAllLocalRefs();
    EXPECT_EQ(reg.localRefCount(), 0u);
    // Objects that are no longer (or never were) local references read as null.
    EXPECT_EQ(env->GetStringUTFChars(s, nullptr), nullptr);
    env->DeleteLocalRef(s);
}

} // namespace
