/*
 * Answers the game's host calls on the desktop. The constructor registers three static methods
 * whose lambdas unpack the JNI arguments and pass them to a void action, a callback action or a
 * query. Queries reply at once through the return value. Callback replies go through post() into a
 * queue, which tick() empties into the game's incoming entry point. Each call is also recorded
 * until takeCalls() fetches it. The mutex covers only the answer queue; the other members have no
 * lock.
 */
#include "host/HostBridge.h"

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/platform/jni/JniRegistry.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace host {

namespace {

constexpr const char* kVoid = "cpp_actionvoid";
constexpr const char* kVoidCallback = "cpp_actionvoid_callback";
constexpr const char* kRetString = "cpp_action_retstring";

// An empty HOME counts as unset. The fallback carries the user id, so uid 1000 gets
// "/tmp/frostella-1000" and users on one machine do not share a folder.
std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    return "/tmp/frostella-" + std::to_string(getuid());
}

// A missing argument or one of another type reads as "", so a handler can ask for an index without
// checking the list first.
std::string argString(const std::vector<eng::JniArg>& args, std::size_t i) {
    if (i < args.size())
        if (auto* s = std::get_if<std::string>(&args[i])) return *s;
    return {};
}

// JNI integers arrive as 64-bit values and are narrowed to int here. A missing or non-integer
// argument reads as 0.
int argInt(const std::vector<eng::JniArg>& args, std::size_t i) {
    if (i < args.size())
        if (auto* v = std::get_if<std::int64_t>(&args[i])) return int(*v);
    return 0;
}

// "title|message" or just "message".
std::pair<std::string, std::string> splitTitle(const std::string& text) {
    // Only the first bar separates, so later ones stay in the message: "a|b|c" gives title "a" and
    // message "b|c".
    auto bar = text.find('|');
    if (bar == std::string::npos) return {{}, text};
    return {text.substr(0, bar), text.substr(bar + 1)};
}

// A folder that already exists counts as success. The mode is set afterwards in a separate step
// because creation is subject to the process umask. It applies to the last folder of the path
// only; parents made on the way keep the default mode.
bool makeFolder(const fs::path& path, fs::perms perms) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) {
        ENG_LOG_WARN("host", "cannot create folder %s: %s", path.c_str(), ec.message().c_str());
        return false;
    }
    fs::permissions(path, perms, ec);
    return true;
}

} // namespace

std::string HostBridge::cacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // An empty variable is treated like an unset one. With XDG_CACHE_HOME=/c the result is
    // "/c/frostella/".
    std::string base = cache && *cache ? cache : homeFolder() + "/.cache";
    return base + "/frostella/";
}

BridgeOptions HostBridge::withDefaults(BridgeOptions options) {
    if (options.albumRoot.empty()) options.albumRoot = homeFolder() + "/Pictures/Frostella";
    // The temporary folder must be filled before the next line, since back() needs a non-empty
    // string. Other code appends file names directly to this path and relies on its closing slash.
    if (options.tempFolder.empty()) options.tempFolder = cacheFolder() + "tmp/";
    if (options.tempFolder.back() != '/') options.tempFolder += '/';
    // Strips trailing slashes but keeps a lone one: "/a/b//" becomes "/a/b", while "/" stays the
    // file system root.
    while (options.albumRoot.size() > 1 && options.albumRoot.back() == '/')
        options.albumRoot.pop_back();
    if (options.deviceModel.empty()) options.deviceModel = "Desktop";
    return options;
}

// The constructing thread becomes the main thread that tick() checks for. The registered lambdas
// capture `this`, so the object must stay at its address, and the destructor has to unregister
// them before the pointer goes stale.
HostBridge::HostBridge(BridgeOptions options)
    : m_options(withDefaults(std::move(options))), m_mainThread(std::this_thread::get_id()) {
    auto& reg = eng::JniRegistry::instance();
    reg.registerStaticMethod(kClassPath, kVoid, "(ILjava/lang/String;)V", [this](const auto& args) {
        voidAction(argInt(args, 0), argString(args, 1));
        return std::optional<std::string>();
    });
    reg.registerStaticMethod(kClassPath, kVoidCallback, "(IILjava/lang/String;)V", [this](const auto& args) {
        callbackAction(argInt(args, 0), argInt(args, 1), argString(args, 2));
        return std::optional<std::string>();
    });
    reg.registerStaticMethod(kClassPath, kRetString, "(ILjava/lang/String;)Ljava/lang/String;",
                             [this](const auto& args) {
                                 int code = argInt(args, 0);
                                 std::string arg = argString(args, 1);
                                 std::string answer = query(code, arg);
                                 // Recorded after query() returns, so that the log entry can carry
                                 // the answer. The other two methods record first, with an empty
                                 // answer.
                                 record(kRetString, code, 0, arg, answer);
                                 return std::optional<std::string>(answer);
                             });
}

HostBridge::~HostBridge() {
    eng::JniRegistry::instance().unregisterClass(kClassPath);
}

void HostBridge::record(const char* method, int code, int tag, const std::string& argument,
                        const std::string& answer) {
    // A session left running must not grow the log for ever; the driver drains it.
    if (m_calls.size() >= 4096) m_calls.erase(m_calls.begin(), m_calls.begin() + 2048);
    m_calls.push_back({method, code, tag, argument, answer});
}

std::vector<BridgeCall> HostBridge::takeCalls() {
    // Hands the list over and leaves an empty one behind, so no call is reported twice.
    return std::exchange(m_calls, {});
}

void HostBridge::voidAction(int code, const std::string& argument) {
    record(kVoid, code, 0, argument, {});
    // Links, mail, sharing, advertising and statistics stay on this machine: the log is all they get.
    ENG_LOG_DEBUG("host", "bridge action %d: %s", code, argument.c_str());
}

void HostBridge::callbackAction(int code, int tag, const std::string& argument) {
    record(kVoidCallback, code, tag, argument, {});
    if (code == kCodeQuestion) {
        auto [title, message] = splitTitle(argument);
        // The question must be stored before either branch below, because answerQuestion() takes
        // the tag from m_question and would otherwise save the answer for a later question.
        m_question = Question{tag, title, message};
        ENG_LOG_DEBUG("host", "question %d: %s", tag, argument.c_str());
        // Prepared answers come before the presenter: a question answered this way is never shown.
        // The reply still goes through the queue, so the game receives it from tick() and not
        // inside this call.
        if (!m_preparedAnswers.empty()) {
            bool yes = m_preparedAnswers.front();
            m_preparedAnswers.pop_front();
            answerQuestion(yes);
        } else if (m_presentQuestion) {
            m_presentQuestion(*m_question);
        }
        return;
    }
    if (code == kCodeMessage) {
        auto [title, message] = splitTitle(argument);
        ENG_LOG_INFO("host", "message: %s %s", title.c_str(), message.c_str());
        if (m_presentMessage) m_presentMessage(title, message);
        return;
    }
    if (code == kCodeCamera) {
        // The picture is composed during the call, but its path is delivered by a later tick(). A
        // failure is posted too, as an empty string, so the game gets a reply either way.
        post(tag, composeCameraPicture(argument), code);
        return;
    }
    // The rest have nothing on the desktop to answer with.
    ENG_LOG_DEBUG("host", "bridge action %d (tag %d): %s", code, tag, argument.c_str());
}

// Maps a code to its reply and does no recording itself; the registered lambda does that. An
// unknown code is answered with an empty string.
std::string HostBridge::query(int code, const std::string& argument) {
    switch (code) {
    case kCodeAlbum:
        return albumFolder(argument);
    case 18:
        return m_options.version;
    case 28:
        return listFolder(argument);
    case 32:
        return "0";
    case 33:
        return m_options.deviceModel;
    case 36:
    case 57:
    case 64:
        return "N";
    case 40:
        return temporaryFolder();
    case 79:
        return "0";
    case 102:
        return "{0,0}";
    default:
        ENG_LOG_DEBUG("host", "bridge query %d: %s (no answer)", code, argument.c_str());
        return {};
    }
}

std::string HostBridge::albumFolder(const std::string& name) {
    fs::path folder = m_options.albumRoot;
    // The name has to be a single path component. The ".." test looks for a substring, so "a..b"
    // also falls back to the album root. A NUL is refused because it would end the path early in a
    // C string.
    bool unsafe = name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
                  name.find("..") != std::string::npos || name == "." || name.find('\0') != std::string::npos;
    if (unsafe)
        ENG_LOG_DEBUG("host", "album name \"%s\" is not a plain folder name: using the album itself",
                      name.c_str());
    else if (!name.empty())
        folder /= name;
    return makeFolder(folder, fs::perms(0755)) ? folder.string() : std::string();
}

std::string HostBridge::composeCameraPicture(const std::string& argument) {
    // Creates the folder if needed, so that the canonical form below is taken from an existing
    // path.
    const std::string folder = temporaryFolder();
    if (folder.empty()) return {};
    std::error_code ec;
    const fs::path couplePath = fs::weakly_canonical(argument.substr(0, argument.find('|')), ec);
    const fs::path root = fs::weakly_canonical(folder, ec);
    // Compares whole path components after links and ".." are resolved. With root "/t/tmp",
    // "/t/tmp/a.png" passes, while "/t/tmp2/a.png" and "/t/tmp/../a.png" do not. If the couple's
    // path ends together with the root, it names the folder itself and is refused.
    const auto [r, c] = std::mismatch(root.begin(), root.end(), couplePath.begin(), couplePath.end());
    if (ec || r != root.end() || c == couplePath.end()) {
        ENG_LOG_WARN("host", "camera: the couple's picture is not in the temporary folder");
        return {};
    }
    auto couple = eng::Image::decodeFile(couplePath.string());
    if (!couple || couple->width <= 0 || couple->height <= 0) return {};
    std::optional<eng::ImageData> view;
    // The camera picture is tried first; the backdrop is used when that option is empty or its
    // file does not decode to a picture with a size.
    for (const std::string& file : {m_options.cameraPicture, m_options.winterBackdrop})
        if (!file.empty() && (view = eng::Image::decodeFile(file)) && view->width > 0 && view->height > 0)
            break;
    if (!view || view->width <= 0) return {};
    // The couple, scaled to the view's width, stands on its lower edge; straight alpha over opaque.
    const int w = view->width, h = view->height;
    // Source pixels per view pixel, used for both axes to keep the couple's proportions. A 400x200
    // couple on an 800x600 view gives 0.5: row 599 reads source row 199, row 200 reads row 0, and
    // row 199 gives -1, so the rows from there up keep the view.
    const double k = double(couple->width) / w;
    for (int y = 0; y < h; ++y) {
        const int cy = couple->height - 1 - int((h - 1 - y) * k);
        if (cy < 0) continue;
        for (int x = 0; x < w; ++x) {
            const int cx = std::min(couple->width - 1, int(x * k));
            const uint8_t* src = &couple->pixels[(std::size_t(cy) * couple->width + cx) * 4];
            uint8_t* dst = &view->pixels[(std::size_t(y) * w + x) * 4];
            const int a = src[3];
            // Premultiplied colour already contains its alpha, so it is scaled by 255 only to
            // share the division. For straight alpha, source 200 with alpha 128 over 100 gives
            // (25600 + 12700) / 255 = 150.
            for (int i = 0; i < 3; ++i)
                dst[i] =
                    uint8_t(((couple->premultiplied ? src[i] * 255 : src[i] * a) + dst[i] * (255 - a)) / 255);
            dst[3] = 255;
        }
    }
    eng::RefPtr<eng::Image> out(eng::Image::create());
    if (!out || !out->initWithImageData(std::move(*view))) return {};
    // The file name is fixed, so successive pictures share one path.
    const std::string path = folder + "camera.jpg";
    return out->saveToFile(path, true) ? path : std::string();
}

std::string HostBridge::temporaryFolder() {
    return makeFolder(m_options.tempFolder, fs::perms::owner_all) ? m_options.tempFolder : std::string();
}

std::string HostBridge::listFolder(const std::string& argument) {
    // Splits at the last bar, so the folder may contain bars itself: "/a|b|.png" lists "/a|b" for
    // ".png". Without a bar the suffix is empty and matches each regular file that is not hidden.
    // A folder that cannot be opened gives "".
    auto bar = argument.rfind('|');
    std::string folder = bar == std::string::npos ? argument : argument.substr(0, bar);
    std::string suffix = bar == std::string::npos ? std::string() : argument.substr(bar + 1);
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (n.empty() || n[0] == '.' || !it->is_regular_file(ec)) continue;
        if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(n);
    }
    // Directory order differs between file systems; a sorted answer keeps runs reproducible.
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names)
        out += n + "|";
    return out;
}

void HostBridge::post(int tag, std::string value, int action) {
    std::lock_guard lock(m_mutex);
    m_answers.push_back({tag, std::move(value), action});
}

void HostBridge::tick() {
    assert(std::this_thread::get_id() == m_mainThread && "HostBridge::tick() belongs to the main loop");
    std::deque<Answer> due;
    {
        // The queue is swapped out under the lock and delivered without it. The game may call back
        // into the bridge and post() again; holding this non-recursive mutex would then deadlock.
        std::lock_guard lock(m_mutex);
        due.swap(m_answers);
    }
    JNIEnv* env = eng::JniRegistry::instance().env();
    for (auto& a : due) {
        // Without an entry point the answers are discarded, not kept for a later tick.
        if (!m_incoming) {
            ENG_LOG_DEBUG("host", "answer (%d, \"%s\", %d) dropped: the game registered no entry point",
                          a.tag, a.value.c_str(), a.action);
            continue;
        }
        jstring value = env->NewStringUTF(a.value.c_str());
        m_incoming(env, nullptr, a.tag, value, a.action);
        // Frees the reference for each answer, so a long queue does not pile up local references
        // within one tick.
        env->DeleteLocalRef(value);
    }
}

std::optional<Question> HostBridge::openQuestion() const {
    return m_question;
}

void HostBridge::answerQuestion(bool yes) {
    if (!m_question) {
        // Stored answers are used in order: true then false, given with no question open, answer
        // the next two questions "Yes" and "No".
        m_preparedAnswers.push_back(yes);
        return;
    }
    // The tag is copied out first because reset() destroys the question that holds it.
    int tag = m_question->tag;
    m_question.reset();
    post(tag, yes ? "Yes" : "No", kCodeQuestion);
}

std::string HostBridge::askGame(int code) {
    if (!m_retString) return {};
    JNIEnv* env = eng::JniRegistry::instance().env();
    jstring s = m_retString(env, nullptr, code);
    const char* chars = env->GetStringUTFChars(s, nullptr);
    // Copies the characters before they are released; the pointer is invalid after that.
    std::string out = chars ? chars : "";
    env->ReleaseStringUTFChars(s, chars);
    env->DeleteLocalRef(s);
    return out;
}

} // namespace host
