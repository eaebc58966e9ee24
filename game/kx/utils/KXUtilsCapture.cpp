// Screen capture into the last screenshot, and saving it to a file or to the photo album.
#include "kx/utils/KXUtils.h"

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>

bool KXUtils::s_isCaptureScreen = false;

namespace {

const char* const SCREENSHOT_KEY = "_K_KX_SC";

struct LastScreenShot {
    eng::RefPtr<eng::Image> image;
    std::string fileName; // at most one of image and fileName is set
};

LastScreenShot& last() {
    static LastScreenShot shot;
    return shot;
}

bool hasExtension(const std::string& path, const char* extension) {
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::string ext = extension;
    return lower.size() >= ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0;
}

// Keeps `image` as the last screenshot and returns its cached texture.
eng::Texture2D* keepImage(eng::Image* image) {
    if (!image) return nullptr;
    last().image.reset(image);
    return eng::TextureCache::instance().addImage(image, SCREENSHOT_KEY);
}

} // namespace

void KXUtils::unpremultiply(unsigned char* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        unsigned a = rgba[3];
        if (a == 0) continue;
        for (int c = 0; c < 3; ++c)
            rgba[c] = static_cast<unsigned char>(std::min(255u, rgba[c] * 255u / a));
    }
}

eng::Texture2D* KXUtils::captureScreen(eng::Node* node, const eng::Rect& rectIn, bool toScreenPixels) {
    if (!node) return nullptr;
    eng::Director& director = eng::Director::instance();
    eng::Rect rect = rectIn;
    if (rect.size.width == 0) rect = eng::Rect(director.getVisibleOrigin(), director.getVisibleSize());

    const float scaleX = node->getScaleX(), scaleY = node->getScaleY();
    const eng::Vec2 position = node->getPosition(), anchor = node->getAnchorPoint();
    eng::Size size = rect.size;
    if (toScreenPixels) {
        float vx = director.getViewScaleX(), vy = director.getViewScaleY();
        size = {size.width * vx, size.height * vy};
        node->setScaleX(scaleX * vx);
        node->setScaleY(scaleY * vy);
        node->setAnchorPoint({0, 0});
        node->setPosition(position.x - vx * rect.origin.x, position.y - vy * rect.origin.y);
    } else {
        node->setPosition(position.x - rect.origin.x, position.y - rect.origin.y);
    }

    int width = std::max(1, static_cast<int>(size.width + 0.5f));
    int height = std::max(1, static_cast<int>(size.height + 0.5f));
    eng::Image* image = nullptr;
    if (eng::RenderTexture* target =
            eng::RenderTexture::create(width, height, eng::PixelFormat::RGBA8888, true)) {
        target->beginWithClear(0, 0, 0, 0);
        s_isCaptureScreen = true;
        node->visit();
        s_isCaptureScreen = false;
        target->end();
        image = target->newImage(true);
    } else {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s %d", "captureScreen", "no render texture, width",
                 width);
    }

    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);

    releaseLastScreenShot();
    return keepImage(image);
}

eng::Texture2D* KXUtils::captureScreenFromRender(eng::RenderTexture* renderTexture) {
    releaseLastScreenShot();
    if (!renderTexture) return nullptr;
    return keepImage(renderTexture->newImage(true));
}

eng::Texture2D* KXUtils::captureScreenFromFile(const std::string& path) {
    releaseLastScreenShot();
    eng::Texture2D* texture = eng::TextureCache::instance().addImage(path);
    if (texture) last().fileName = path;
    return texture;
}

eng::Texture2D* KXUtils::getLastScreenShotTexture() {
    if (last().image) return eng::TextureCache::instance().textureForKey(SCREENSHOT_KEY);
    if (!last().fileName.empty()) return eng::TextureCache::instance().addImage(last().fileName);
    return nullptr;
}

eng::Image* KXUtils::getLastScreenShotImage() {
    return last().image.get();
}

void KXUtils::releaseLastScreenShot() {
    LastScreenShot& shot = last();
    shot.image.reset();
    eng::TextureCache::instance().removeTextureForKey(SCREENSHOT_KEY);
    if (!shot.fileName.empty()) {
        eng::TextureCache::instance().removeTextureForKey(shot.fileName);
        shot.fileName.clear();
    }
}

bool KXUtils::saveLastScreenShot(const std::string& path, bool jpg, bool unblend) {
    LastScreenShot& shot = last();
    if (shot.image) {
        eng::RefPtr<eng::Image> copy = eng::RefPtr<eng::Image>::adopt(new eng::Image);
        const eng::Image& source = *shot.image;
        if (!copy->initWithRawRGBA(source.data(), source.width(), source.height(), false)) return false;
        if (unblend) unpremultiply(copy->data(), static_cast<std::size_t>(copy->width()) * copy->height());
        bool ok = copy->saveToFile(path, jpg);
        if (!ok) eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "saveLastScreenShot", path.c_str());
        return ok;
    }
    if (!shot.fileName.empty()) {
        if (jpg && hasExtension(shot.fileName, ".png")) {
            eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image);
            return image->initWithFile(shot.fileName) && image->saveToFile(path, true);
        }
        return copyFile(shot.fileName, path);
    }
    return false;
}

std::string KXUtils::saveLastScreenShot(bool jpg, bool unblend) {
    std::string folder = getTemporaryFolderPath();
    if (folder.empty()) return {};
    std::string path = folder + "screenshot" + (jpg ? ".jpg" : ".png");
    return saveLastScreenShot(path, jpg, unblend) ? path : std::string();
}

bool KXUtils::saveLastScreenShotToSystemAlbum(const std::string& name, bool jpg, bool unblend) {
    // The album folder comes from the host and the name from the game: a name that is not a plain file
    // name (a separator or "..") would leave the folder, so it is dropped from the file name.
    std::string folder = callaction_retstr(5, name.c_str());
    bool usableFolder = folder.size() > 1 && folder[0] == '/';
    std::string safeName =
        (name.find('/') == std::string::npos && name.find("..") == std::string::npos) ? name : "";
    bool saved = false;
    std::string path;
    if (usableFolder) {
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        path = folder + "/" + safeName + getSystemYMDHMS() + (jpg ? ".jpg" : ".png");
        saved = saveLastScreenShot(path, jpg, unblend);
    } else {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "saveLastScreenShotToSystemAlbum",
                 "no album folder");
    }
    if (saved) {
        callaction_void(17, path.c_str());
        showMessage("Success!|The picture that created has been added into your Photos Album!");
    } else {
        showMessage("Oops!|The picture could not be saved. Please try again.");
    }
    return saved;
}
