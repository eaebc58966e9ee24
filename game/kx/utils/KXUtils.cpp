// Scene switching, time, random numbers, the click throttle, and the text, file-name, path, geometry and
// device-class helpers.
#include "kx/utils/KXUtils.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>

namespace {

std::map<std::string, int64_t>& clickRecords() {
    static std::map<std::string, int64_t> records;
    return records;
}

std::string formatLocalTime(const char* format) {
    std::time_t seconds = static_cast<std::time_t>(eng::Clock::current().wallMilliseconds() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[32];
    std::size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

std::string padded(int number, int digits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*d", std::clamp(digits, 0, 20), number);
    return buffer;
}

// A device answer: -1 not asked yet, else 0 or 1.
struct DeviceCache {
    std::string type;
    int iPhone5 = -1, lowPerformance = -1, iosLowPerformance = -1, smallScreen = -1;
};
DeviceCache& deviceCache() {
    static DeviceCache cache;
    return cache;
}

bool cachedAnswer(int& slot, bool (*decide)(const std::string&)) {
    if (slot < 0) slot = decide(KXUtils::getDeviceType()) ? 1 : 0;
    return slot == 1;
}

} // namespace

// ---- Scenes, time, random numbers -----------------------------------------------------------------------

void KXUtils::showScene(eng::Scene* scene, float duration) {
    if (!scene) return;
    eng::Director& director = eng::Director::instance();
    if (duration != 0) {
        if (eng::TransitionScene* fade = eng::TransitionFade::create(duration, scene)) {
            director.replaceScene(fade);
            return;
        }
    }
    director.replaceScene(scene);
}

void KXUtils::showScene(eng::TransitionScene* transition) {
    if (transition) eng::Director::instance().replaceScene(transition);
}

int64_t KXUtils::millisecond() {
    return eng::Clock::current().monotonicMilliseconds();
}

std::string KXUtils::getSystemYMDHMS() {
    return formatLocalTime("%Y%m%d%H%M%S");
}
std::string KXUtils::getSystemYMD() {
    return formatLocalTime("%Y%m%d");
}

void KXUtils::randomize() {
    srand48(static_cast<long>(eng::Clock::current().wallMilliseconds() / 1000));
}
void KXUtils::seedRandom(long seed) {
    srand48(seed);
}
long KXUtils::random48() {
    return lrand48();
}

int KXUtils::randomInt(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(lrand48() % n);
}

bool KXUtils::canClick(const std::string& key, int64_t interval) {
    int64_t now = millisecond();
    auto [it, inserted] = clickRecords().try_emplace(key, now);
    if (inserted) return true;
    // A record later than now was made on another clock (a restarted one): it throttles nothing.
    if (now - it->second > interval || now < it->second) {
        it->second = now;
        return true;
    }
    return false;
}

// ---- Numbered file names --------------------------------------------------------------------------------

std::vector<std::string> KXUtils::createFileList(const std::string& prefix, int count, int start,
                                                 int digits) {
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i)
        list.push_back(prefix + padded(start + i, digits) + ".png");
    return list;
}

std::string KXUtils::createFileName(const std::string& prefix, int number, int digits, const char* tail) {
    return prefix + padded(number, digits) + (tail ? tail : ".png");
}

std::string KXUtils::createFileNameSuffix(const std::string& prefix, int a, int b, int digits) {
    return prefix + padded(a, digits) + "-" + padded(b, digits) + ".png";
}

void KXUtils::stringAddInt(std::string& text, int number, int digits) {
    text += padded(number, digits);
}

std::string KXUtils::stringAddInt(const char* prefix, int number, int digits) {
    return std::string(prefix ? prefix : "") + padded(number, digits);
}

std::string KXUtils::removeFileSuffix(const std::string& name, const std::string& suffix) {
    std::string tail = "_" + suffix;
    std::size_t dot = name.rfind('.');
    std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    if (stem.size() >= tail.size() && stem.compare(stem.size() - tail.size(), tail.size(), tail) == 0)
        return stem.substr(0, stem.size() - tail.size()) + extension;
    return name;
}

std::string KXUtils::addFileSuffix(const std::string& name, const std::string& suffix,
                                   const std::string& extra) {
    std::size_t dot = name.rfind('.');
    std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    return stem + "_" + suffix + extra + extension;
}

std::string KXUtils::addFileSuffix(const std::string& name, const std::string& suffix, int number) {
    return addFileSuffix(name, suffix, std::to_string(number));
}

// ---- Texts ----------------------------------------------------------------------------------------------

bool KXUtils::replace(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return false;
    std::size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

std::string KXUtils::replace(const char* source, const std::string& from, const std::string& to) {
    std::string text = source ? source : "";
    replace(text, from, to);
    return text;
}

void KXUtils::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // Searching again from the start, as repeated single replacements do; a replacement that contains
    // what it replaces would never end, so it is refused.
    if (to.find(from) != std::string::npos) {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "replaceAll", "replacement contains the pattern");
        return;
    }
    while (replace(text, from, to)) {
    }
}

bool KXUtils::startWith(const std::string& text, const std::string& head) {
    return text.rfind(head, 0) == 0;
}

bool KXUtils::endWith(const std::string& text, const std::string& tail) {
    std::size_t at = text.find(tail);
    return at != std::string::npos && at + tail.size() == text.size();
}

bool KXUtils::equals(const char* a, const char* b) {
    if (!a || !b) return a == b;
    return std::string_view(a) == std::string_view(b);
}

void KXUtils::split(const std::string& text, const std::string& separators, std::vector<std::string>& out) {
    std::size_t start = 0;
    bool first = true;
    while (start <= text.size()) {
        std::size_t at = text.find_first_of(separators, start);
        std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!piece.empty() || (first && at == 0)) out.push_back(piece);
        first = false;
        if (at == std::string::npos) break;
        start = text.find_first_not_of(separators, at);
        if (start == std::string::npos) break;
    }
}

void KXUtils::parseIntString(const std::string& text, std::vector<int>& out) {
    if (text.empty()) return;
    std::size_t start = 0;
    for (;;) {
        // Every item is taken to be at least one character long.
        std::size_t comma = start + 1 < text.size() ? text.find(',', start + 1) : std::string::npos;
        out.push_back(std::atoi(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start).c_str()));
        if (comma == std::string::npos) break;
        start = comma + 1;
        if (start >= text.size()) break;
    }
}

void KXUtils::parsePositionCString(const char* text, float& x, float& y) {
    if (!text) return;
    std::string_view s(text);
    if (s.size() < 2 || s.front() != '{' || s.back() != '}') return;
    std::string inner(s.substr(1, s.size() - 2));
    std::size_t comma = inner.find(',');
    if (comma == std::string::npos) return;
    x = std::strtof(inner.substr(0, comma).c_str(), nullptr);
    y = std::strtof(inner.substr(comma + 1).c_str(), nullptr);
}

void KXUtils::parsePositionString(const std::string& text, float& x, float& y) {
    parsePositionCString(text.c_str(), x, y);
}

eng::Color3B KXUtils::parseColorString(const std::string& text) {
    std::size_t a = text.find('|');
    std::size_t b = a == std::string::npos ? a : text.find('|', a + 1);
    if (a == std::string::npos || b == std::string::npos) return eng::Color3B::black();
    auto channel = [](const std::string& s) {
        return static_cast<uint8_t>(std::clamp(std::atoi(s.c_str()), 0, 255));
    };
    return {channel(text.substr(0, a)), channel(text.substr(a + 1, b - a - 1)), channel(text.substr(b + 1))};
}

// ---- Paths and files ------------------------------------------------------------------------------------

std::string KXUtils::getFilePath(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string KXUtils::getFileName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int KXUtils::getFileNameNo(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    if (slash == std::string::npos || dot == std::string::npos || dot < slash) return -1;
    return std::atoi(path.substr(slash + 1, dot - slash - 1).c_str());
}

std::string KXUtils::getWritableFolderPath(const std::string& sub) {
    std::string path = eng::FileUtils::instance().writablePath();
    if (!sub.empty()) {
        path += sub;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) ::mkdir(path.c_str(), 0755);
    }
    return path;
}

std::string KXUtils::getCachesFolderPath(const std::string& sub) {
    return getWritableFolderPath(sub);
}

bool KXUtils::fileExists(const std::string& path) {
    return eng::FileUtils::instance().isFileExist(path);
}

bool KXUtils::deleteFile(const std::string& path) {
    return std::remove(path.c_str()) == 0;
}

bool KXUtils::copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << in.rdbuf();
    return static_cast<bool>(out);
}

void KXUtils::getFolderFiles(const std::string& folder, std::vector<std::string>& out,
                             const std::string& suffix, int order) {
    std::vector<std::string> found;
    auto acceptable = [](const std::string& name) {
        return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
    };
    if (!startWith(folder, "/data/data/")) {
        std::string answer = callaction_retstr(28, (folder + "|" + suffix).c_str());
        std::size_t start = 0;
        for (std::size_t bar = answer.find('|'); bar != std::string::npos; bar = answer.find('|', start)) {
            std::string name = answer.substr(start, bar - start);
            start = bar + 1;
            if (acceptable(name))
                found.push_back(folder + "/" + name);
            else if (!name.empty())
                eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "getFolderFiles",
                         "refused a listed name");
        }
    } else if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name.empty() || name[0] == '.') continue;
            std::string full = folder + "/" + name;
            struct stat st {};
            if (::stat(full.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
            if (name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                found.push_back(full);
        }
        ::closedir(dir);
    }
    if (order == 1) std::sort(found.begin(), found.end());
    if (order == 2) std::reverse(found.begin(), found.end());
    out.insert(out.end(), found.begin(), found.end());
}

// ---- Geometry and nodes ---------------------------------------------------------------------------------

float KXUtils::radianToDegree(float r) {
    return r * 180.0f / eng::PI;
}
float KXUtils::degreeToRadian(float d) {
    return d * eng::PI / 180.0f;
}

float KXUtils::twoPointRadian(const eng::Vec2& p, const eng::Vec2& q) {
    float dx = p.x - q.x, dy = p.y - q.y;
    if (dy == 0) return 0;
    if (dx == 0) return eng::PI / 2;
    return std::atan(dy / dx);
}

float KXUtils::twoPointRadianNormal(const eng::Vec2& p, const eng::Vec2& q) {
    float angle = twoPointRadian(p, q);
    if (q.x < p.x) {
        if (p.y <= q.y && angle < 0) angle += 2 * eng::PI;
        return angle;
    }
    if (!(q.y < p.y && angle >= 0)) angle += eng::PI;
    return angle;
}

float KXUtils::subDegree(float a, float b) {
    float d = a - b;
    if (d < -180) return d + 360;
    if (d <= 0) return -d;
    if (d > 180) return 360 - d;
    return d;
}

eng::Rect KXUtils::zoomRect(const eng::Rect& rect, float factor) {
    eng::Size size = rect.size * factor;
    eng::Vec2 centre = rect.center();
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

void KXUtils::ccpAdd(eng::Vec2& p, const eng::Vec2& q) {
    p += q;
}

eng::Rect KXUtils::calculateAABBInWorld(const eng::Node* node) {
    if (!node) return {};
    eng::Rect box = node->boundingBox();
    if (const eng::Node* parent = node->getParent()) return parent->nodeToWorldTransform().apply(box);
    return box;
}

eng::Rect KXUtils::combineAABBInWorld(const eng::Rect& rect, const eng::Node* node) {
    return rect.unionWith(calculateAABBInWorld(node));
}

eng::Rect KXUtils::combineAABBInWorld(const eng::Rect& rect, std::initializer_list<const eng::Node*> nodes) {
    eng::Rect result = rect;
    for (const eng::Node* n : nodes)
        result = combineAABBInWorld(result, n);
    return result;
}

void KXUtils::setNodeAnchorPoint(eng::Node* node, const eng::Vec2& anchor) {
    if (!node) return;
    eng::Vec2 old = node->getAnchorPoint();
    eng::Size size = node->getContentSize();
    eng::Vec2 position = node->getPosition();
    position.x -= (old.x - anchor.x) * size.width * node->getScaleX();
    position.y -= (old.y - anchor.y) * size.height * node->getScaleY();
    node->setAnchorPoint(anchor);
    node->setPosition(position);
}

bool KXUtils::isVisibleInParent(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

float KXUtils::design2RuntimeX(float x) {
    eng::Director& d = eng::Director::instance();
    return x * d.getViewScaleX() + d.getViewport().origin.x;
}
float KXUtils::design2RuntimeY(float y) {
    eng::Director& d = eng::Director::instance();
    return y * d.getViewScaleY() + d.getViewport().origin.y;
}
float KXUtils::design2RuntimeW(float w) {
    return w * eng::Director::instance().getViewScaleX();
}
float KXUtils::design2RuntimeH(float h) {
    return h * eng::Director::instance().getViewScaleY();
}
float KXUtils::runtime2DesignW(float w) {
    float s = eng::Director::instance().getViewScaleX();
    return s != 0 ? w / s : w;
}
float KXUtils::runtime2DesignH(float h) {
    float s = eng::Director::instance().getViewScaleY();
    return s != 0 ? h / s : h;
}

// ---- Device classes -------------------------------------------------------------------------------------

std::string KXUtils::getDeviceType() {
    DeviceCache& cache = deviceCache();
    if (cache.type.empty()) cache.type = callaction_retstr(33, "");
    return cache.type;
}

bool KXUtils::isIPhone5() {
    return cachedAnswer(deviceCache().iPhone5, [](const std::string& t) { return t == "iPhone5"; });
}

bool KXUtils::isSmallScreen() {
    return cachedAnswer(deviceCache().smallScreen,
                        [](const std::string& t) { return startWith(t, "iPhone"); });
}

bool KXUtils::isIosLowPerformanceDevice() {
    return cachedAnswer(deviceCache().iosLowPerformance,
                        [](const std::string& t) { return t == "iPad1" || t == "iPhone"; });
}

bool KXUtils::isLowPerformanceDevice() {
    return cachedAnswer(deviceCache().lowPerformance,
                        [](const std::string& t) { return t == "iPhone" || startWith(t, "Android"); });
}

void KXUtils::resetDeviceCache() {
    deviceCache() = {};
}
