// The desktop's side of the game's host bridge: the class "kx/utils/KXUtils" with its three static
// methods, registered in the JNI registry, and the answers a phone's host would give.
//
// Codes: 3 yes/no question (answered through the question presenter or the automation driver), 5 album
// folder (created on demand, never outside the album root), 7 information message, 18 version, 28
// folder listing, 33 device model, 40 temporary folder, 36/57 banner shown ("N"), 79 cross-promotion
// ("0"), 102 banner size ("{0,0}"), 30 the augmented-reality camera (answered with a composed picture);
// everything else is logged and ignored. Nothing leaves the machine: links, mail and sharing are only logged.
// Answers are queued and handed to the game's incoming entry point by tick() on the main loop, never from
// inside the game's call and never from another thread.
#pragma once

#include "engine/platform/jni/Jni.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace host {

struct BridgeOptions {
    std::string albumRoot;  // photo album folder; default ~/Pictures/Frostella
    std::string tempFolder; // default ~/.cache/frostella/tmp/ (always ends in "/")
    std::string deviceModel = "Desktop";
    std::string version = "1.0";
    // The augmented-reality camera's view (code 30): this picture, else the winter backdrop.
    std::string cameraPicture;
    std::string winterBackdrop;
};

// One call the game made, as the driver's `bridge` command reports it.
struct BridgeCall {
    std::string method; // cpp_actionvoid, cpp_actionvoid_callback, cpp_action_retstring
    int code = 0;
    int tag = 0; // callback tag, 0 for the other methods
    std::string argument;
    std::string answer; // a query's reply
};

// A yes/no question the game asked (code 3).
struct Question {
    int tag = 0;
    std::string title;
    std::string message;
};

class HostBridge {
public:
    // The game's exported entry points.
    using IncomingCallback = void (*)(JNIEnv*, jclass, jint tag, jstring value, jint action);
    using RetStringCallback = jstring (*)(JNIEnv*, jclass, jint code);

    static constexpr const char* kClassPath = "kx/utils/KXUtils";
    static constexpr int kCodeQuestion = 3;
    static constexpr int kCodeAlbum = 5;
    static constexpr int kCodeMessage = 7;
    static constexpr int kCodeCamera = 30;

    // The game's own cache folder: $XDG_CACHE_HOME/frostella/ or ~/.cache/frostella/ (ends in "/").
    static std::string cacheFolder();
    // Fills the default folders (from HOME and XDG_CACHE_HOME) where `options` leaves them empty.
    static BridgeOptions withDefaults(BridgeOptions options);

    // Registers the host class in the JNI registry; the destructor unregisters it.
    explicit HostBridge(BridgeOptions options);
    ~HostBridge();
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    const BridgeOptions& options() const { return m_options; }

    void setIncomingCallback(IncomingCallback callback) { m_incoming = callback; }
    void setRetStringCallback(RetStringCallback callback) { m_retString = callback; }
    // Shows a question to a person; it answers later with answerQuestion(). Without one, questions wait
    // for the driver's answer.
    void setQuestionPresenter(std::function<void(const Question&)> presenter) {
        m_presentQuestion = std::move(presenter);
    }
    // Shows an information message (title may be empty). Without one, messages are only logged.
    void
    setMessagePresenter(std::function<void(const std::string& title, const std::string& message)> presenter) {
        m_presentMessage = std::move(presenter);
    }

    // Main loop, once per frame: delivers every answer queued before this call to the incoming callback,
    // in order. Answers queued while delivering wait for the next tick.
    void tick();
    // Queues an answer for the next tick. Any thread may call it.
    void post(int tag, std::string value, int action);

    // The question waiting for an answer, if any.
    std::optional<Question> openQuestion() const;
    // Answers the open question ("Yes"/"No" with its tag, code 3), or the next one asked when none is open.
    void answerQuestion(bool yes);

    // Asks the game's javaActionRetString entry point (registered or not) for `code`; "" without one.
    std::string askGame(int code);

    // Every call since the last takeCalls(), oldest first.
    std::vector<BridgeCall> takeCalls();

    // The answers behind the codes, public for tests.
    // Code 5: the album root plus a sub-folder name, created with its parents (mode 0755). A name with
    // "/", "\" or ".." gives the album root itself. "" when the folder cannot be created.
    std::string albumFolder(const std::string& name);
    // Code 40: the temporary folder (mode 0700), created on demand, ending in "/".
    std::string temporaryFolder();
    // Code 28: "folder|suffix" -> the names of the regular files in folder ending in suffix (names starting
    // with "." skipped), sorted, each followed by "|".
    std::string listFolder(const std::string& argument);
    // Code 30: the couple's picture (the argument's first field, a file inside the temporary folder) over
    // the camera's view, written as a JPEG into the temporary folder; its path, or "" when the couple's
    // picture or every view is unreadable. The desktop has no camera: the view is the camera picture
    // option, else the winter backdrop.
    std::string composeCameraPicture(const std::string& argument);

private:
    void voidAction(int code, const std::string& argument);
    void callbackAction(int code, int tag, const std::string& argument);
    std::string query(int code, const std::string& argument);
    void record(const char* method, int code, int tag, const std::string& argument,
                const std::string& answer);

    struct Answer {
        int tag;
        std::string value;
        int action;
    };

    BridgeOptions m_options;
    IncomingCallback m_incoming = nullptr;
    RetStringCallback m_retString = nullptr;
    std::function<void(const Question&)> m_presentQuestion;
    std::function<void(const std::string&, const std::string&)> m_presentMessage;
    mutable std::mutex m_mutex; // guards m_answers
    std::deque<Answer> m_answers;
    std::optional<Question> m_question;
    std::deque<bool> m_preparedAnswers;
    std::vector<BridgeCall> m_calls;
    std::thread::id m_mainThread;
};

} // namespace host
