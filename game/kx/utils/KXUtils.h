// KXUtils: the static helpers every scene uses.
//
// Four groups: calls into the host application (numbered actions with one text argument, and the answers
// that come back through the two exported entry points); scene switching, time, random numbers and the
// click throttle; text, file-name, path, geometry and device-class helpers; screen capture and saving;
// and the audio layer (one looping music track, an effect registry addressed by key, the persisted mute
// switches). Main thread only. Debug lines use the tag "KXUtils".
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/platform/jni/Jni.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Image;
class Node;
class RenderTexture;
class Scene;
class Texture2D;
class TransitionScene;
} // namespace eng

// A member function of a host-answer target: (tag, value).
using SEL_HostCallback = void (eng::Ref::*)(int tag, const char* value);

class KXUtils {
public:
    // ---- Host calls -------------------------------------------------------------------------------------
    static void callaction_void(int code, const char* argument);
    // Makes (target, selector) the pending answer target (target retained until the answer or cancel).
    static void callaction_void_callback(int code, int tag, const char* argument, eng::Ref* target,
                                         SEL_HostCallback selector);
    template <class T>
    static void callaction_void_callback(int code, int tag, const char* argument, T* target,
                                         void (T::*selector)(int, const char*)) {
        callaction_void_callback(code, tag, argument, target, static_cast<SEL_HostCallback>(selector));
    }
    // A query; "" when the host has no such method or answers null.
    static std::string callaction_retstr(int code, const char* argument);

    // Forgets the pending answer target if it is `target` (called when it leaves the stage).
    static void cancelPendingCallback(eng::Ref* target);
    // Answers queued for delivery on the next scheduler tick.
    static std::size_t pendingDeliveries();
    static void resetBridgeForTests();

    static void showMessage(const char* text);
    static void showMessageYesNo(const char* text, int tag, eng::Ref* target, SEL_HostCallback selector);
    template <class T>
    static void showMessageYesNo(const char* text, int tag, T* target,
                                 void (T::*selector)(int, const char*)) {
        showMessageYesNo(text, tag, target, static_cast<SEL_HostCallback>(selector));
    }
    static void openURL(const char* address);
    static void sendEMail(const char* to, const char* subject, const char* body, const char* attachment);
    static void facebookUploadPhoto(const char* path, const char* text, const char* title);
    static void showARCamera(int tag, const char* path, bool f1, bool f2, bool f3, bool f4, eng::Ref* target,
                             SEL_HostCallback selector, bool f5, const char* text);
    static void showForParentDialog(const char* id, const char* address);
    // The host's device model, cached after the first non-empty answer.
    static std::string getDeviceType();
    // A folder ending in "/", or "" when the host gave no usable answer.
    static std::string getTemporaryFolderPath();
    static void umengEvent(const char* event, const std::vector<std::string>& values = {});
    static void hideAds();

    // ---- Scenes, time, random numbers ------------------------------------------------------------------
    // Replaces the running scene, through a fade to black and back when duration (seconds) is not 0.
    static void showScene(eng::Scene* scene, float duration);
    static void showScene(eng::TransitionScene* transition);
    // Milliseconds of the monotonic clock: for durations and throttles, never for dates.
    static int64_t millisecond();
    // Local wall-clock time as "%Y%m%d%H%M%S" and "%Y%m%d".
    static std::string getSystemYMDHMS();
    static std::string getSystemYMD();
    // Seeds the generator with the current time in seconds.
    static void randomize();
    static void seedRandom(long seed);
    // 0..n-1 from the 48-bit linear congruential generator (lrand48); 0 when n is 0.
    static int randomInt(int n);
    static long random48();
    // True for the first call of a key, then only when more than `interval` ms passed since the last
    // accepted call; refused calls leave the record unchanged.
    static bool canClick(const std::string& key, int64_t interval);
    static bool canClick(int64_t interval) { return canClick("_default_", interval); }

    // ---- Numbered file names ---------------------------------------------------------------------------
    // count names prefix + number (zero-padded to at least `digits`) + ".png", numbers start...
    static std::vector<std::string> createFileList(const std::string& prefix, int count, int start,
                                                   int digits);
    static std::string createFileName(const std::string& prefix, int number, int digits,
                                      const char* tail = nullptr);
    static std::string createFileNameSuffix(const std::string& prefix, int a, int b, int digits);
    static void stringAddInt(std::string& text, int number, int digits);
    static std::string stringAddInt(const char* prefix, int number, int digits);
    // "a/b.png" with suffix "x" <-> "a/b_x.png".
    static std::string removeFileSuffix(const std::string& name, const std::string& suffix);
    static std::string addFileSuffix(const std::string& name, const std::string& suffix,
                                     const std::string& extra = "");
    static std::string addFileSuffix(const std::string& name, const std::string& suffix, int number);

    // ---- Texts -----------------------------------------------------------------------------------------
    // Replaces the first occurrence only; false when there is none.
    static bool replace(std::string& text, const std::string& from, const std::string& to);
    static std::string replace(const char* source, const std::string& from, const std::string& to);
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);
    static bool startWith(const std::string& text, const std::string& head);
    // True when the first occurrence of tail ends at the end of the text.
    static bool endWith(const std::string& text, const std::string& tail);
    static bool equals(const char* a, const char* b);
    static void split(const std::string& text, const std::string& separators, std::vector<std::string>& out);
    static void parseIntString(const std::string& text, std::vector<int>& out);
    // "{x,y}": sets x and y; anything else leaves them unchanged.
    static void parsePositionCString(const char* text, float& x, float& y);
    static void parsePositionString(const std::string& text, float& x, float& y);
    // "r|g|b" in decimal; black when a separator is missing.
    static eng::Color3B parseColorString(const std::string& text);

    // ---- Paths and files -------------------------------------------------------------------------------
    static std::string getFilePath(const std::string& path);
    static std::string getFileName(const std::string& path);
    static int getFileNameNo(const std::string& path);
    static std::string getWritableFolderPath(const std::string& sub = "");
    static std::string getCachesFolderPath(const std::string& sub = "");
    static bool fileExists(const std::string& path);
    static bool deleteFile(const std::string& path);
    static bool copyFile(const std::string& from, const std::string& to);
    // Lists folder entries ending in suffix as folder + "/" + name; order 1 sorts, 2 reverses.
    static void getFolderFiles(const std::string& folder, std::vector<std::string>& out,
                               const std::string& suffix, int order);

    // ---- Geometry and nodes ----------------------------------------------------------------------------
    static float radianToDegree(float r);
    static float degreeToRadian(float d);
    static float twoPointRadian(const eng::Vec2& p, const eng::Vec2& q);
    static float twoPointRadianNormal(const eng::Vec2& p, const eng::Vec2& q);
    static float subDegree(float a, float b);
    static eng::Rect zoomRect(const eng::Rect& rect, float factor);
    static void ccpAdd(eng::Vec2& p, const eng::Vec2& q);
    static eng::Rect calculateAABBInWorld(const eng::Node* node);
    static eng::Rect combineAABBInWorld(const eng::Rect& rect, const eng::Node* node);
    static eng::Rect combineAABBInWorld(const eng::Rect& rect, std::initializer_list<const eng::Node*> nodes);
    // Changes the anchor without moving the node on screen.
    static void setNodeAnchorPoint(eng::Node* node, const eng::Vec2& anchor);
    static bool isVisibleInParent(const eng::Node* node);
    static float design2RuntimeX(float x);
    static float design2RuntimeY(float y);
    static float design2RuntimeW(float w);
    static float design2RuntimeH(float h);
    static float runtime2DesignW(float w);
    static float runtime2DesignH(float h);

    // ---- Device classes (from the host's device model, asked once) -------------------------------------
    static bool isIPhone5();
    static bool isSmallScreen();
    static bool isIosLowPerformanceDevice();
    static bool isLowPerformanceDevice();
    static bool isIosRetina() { return false; }
    static int getDeviceOSVersion() { return 0; }
    // Forgets the cached device answers (tests, or a host that changes its model).
    static void resetDeviceCache();

    // ---- Screen capture and saving ---------------------------------------------------------------------
    static bool s_isCaptureScreen; // true only while a capture is drawing
    // Draws `node` into a new picture of `rect` (design points; the visible area when its width is 0) and
    // keeps it as the last screenshot; returns its texture (cached under "_K_KX_SC").
    static eng::Texture2D* captureScreen(eng::Node* node, const eng::Rect& rect, bool toScreenPixels);
    static eng::Texture2D* captureScreen(eng::Node* node, bool toScreenPixels) {
        return captureScreen(node, eng::Rect(), toScreenPixels);
    }
    static eng::Texture2D* captureScreenFromRender(eng::RenderTexture* renderTexture);
    static eng::Texture2D* captureScreenFromFile(const std::string& path);
    static eng::Texture2D* getLastScreenShotTexture();
    static eng::Image* getLastScreenShotImage();
    static void releaseLastScreenShot();
    // Writes the last screenshot; false when there is none or the write failed.
    static bool saveLastScreenShot(const std::string& path, bool jpg, bool unblend);
    // Saves into the temporary folder; the path, or "" on failure.
    static std::string saveLastScreenShot(bool jpg, bool unblend);
    // Saves into the host's photo album under `name`; tells the child whether it worked. True on success.
    static bool saveLastScreenShotToSystemAlbum(const std::string& name, bool jpg, bool unblend);
    // Undoes premultiplied alpha in place: c becomes min(255, c * 255 / a) for a > 0.
    static void unpremultiply(unsigned char* rgba, std::size_t pixelCount);

    // ---- Audio -----------------------------------------------------------------------------------------
    static bool s_volume0Mute;
    static int s_bgMusicMute;
    static int s_effectMute;
    static bool s_bgMusicIsPlaying;
    static bool s_bgMusicChanged;
    static float s_bgMusicVolume;
    static std::string s_currentBGMusic;
    static std::vector<std::string> s_effectKeyVector;
    static std::vector<std::string> s_effectVector;

    static void playBackgroundMusic(const std::string& file);
    static void stopBackgroundMusic();
    static void pauseMusic();
    static void resumeMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();
    static bool getIsBGMusicMute();
    static void setIsBGMusicMute(bool mute);
    static void setVolume0ToMute(bool volume0);

    static void addEffect(const std::string& key, const std::string& file);
    static void addEffect(const std::string& file);
    static void addEffectOnce(const std::string& file);
    static int getEffectIndexByKey(const std::string& key);
    // Effect id, or -1 (all bits set) when nothing was started.
    static unsigned playEffect(const std::string& key, bool loop = false);
    static unsigned playEffectForce(const std::string& key, bool loop = false);
    static unsigned playEffectByIndex(int index, bool loop = false);
    static unsigned playEffectForceByIndex(int index, bool loop = false);
    static void stopEffect(unsigned id);
    static void stopAllEffect();
    static void releaseEffect(const std::string& file);
    static void clearEffect();
    static bool getIsEffectMute();
    static void setIsEffectMute(bool mute);
    // The effect key of a file: the name between the last "/" and the last ".".
    static std::string effectKeyOfFile(const std::string& file);

    // Back to the start-of-process state (tests).
    static void resetForTests();
};

// The two entry points the host calls, with the names and parameter shapes of the phone's native methods.
extern "C" {
void Java_kx_utils_KXUtils_cppcallback(JNIEnv* env, jclass cls, jint tag, jstring value, jint action);
jstring Java_kx_utils_KXUtils_javaActionRetString(JNIEnv* env, jclass cls, jint code);
}
