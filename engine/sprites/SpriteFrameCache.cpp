#include "engine/sprites/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/render/TextureCache.h"

#include <cmath>

namespace eng {

namespace {

struct FrameInfo {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

std::optional<FrameInfo> readFrame(const PlistValue& d, int format) {
    FrameInfo f;
    if (format == 0) {
        f.rect = {d["x"].asFloat(), d["y"].asFloat(), d["width"].asFloat(), d["height"].asFloat()};
        f.offset = {d["offsetX"].asFloat(), d["offsetY"].asFloat()};
        f.originalSize = {std::fabs(d["originalWidth"].asFloat()), std::fabs(d["originalHeight"].asFloat())};
    } else if (format == 1 || format == 2) {
        auto rect = plist::parseRect(d["frame"].asString());
        if (!rect) return std::nullopt;
        f.rect = *rect;
        f.rotated = format == 2 && d["rotated"].asBool();
        f.offset = plist::parsePoint(d["offset"].asString()).value_or(Vec2{});
        f.originalSize = plist::parseSize(d["sourceSize"].asString()).value_or(f.rect.size);
    } else if (format == 3) {
        auto rect = plist::parseRect(d["textureRect"].asString());
        if (!rect) return std::nullopt;
        f.rect = *rect;
        f.rotated = d["textureRotated"].asBool();
        f.offset = plist::parsePoint(d["spriteOffset"].asString()).value_or(Vec2{});
        f.originalSize = plist::parseSize(d["spriteSourceSize"].asString()).value_or(f.rect.size);
    } else {
        return std::nullopt;
    }
    if (f.originalSize.width <= 0 || f.originalSize.height <= 0) f.originalSize = f.rect.size;
    return f;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    // Never destroyed, like the texture cache whose textures the frames hold.
    static SpriteFrameCache* cache = new SpriteFrameCache;
    return *cache;
}

int SpriteFrameCache::addSpriteFramesWithDictionary(const PlistValue& sheet, Texture2D* texture,
                                                    const std::string& source) {
    if (!texture) return 0;
    const PlistValue* frames = sheet.find("frames");
    if (!frames || !frames->isDict()) {
        ENG_LOG_WARN("content", "sprite sheet '%s' has no frames dictionary", source.c_str());
        return 0;
    }
    int format = sheet["metadata"]["format"].asInt(2);
    float texW = float(texture->pixelsWide()), texH = float(texture->pixelsHigh());
    int added = 0;
    std::vector<std::string>& names = m_namesBySheet[source];
    for (const auto& [name, value] : frames->entries()) {
        auto info = value.isDict() ? readFrame(value, format) : std::nullopt;
        if (!info || info->rect.size.width <= 0 || info->rect.size.height <= 0) {
            ENG_LOG_WARN("content", "sprite sheet '%s': frame '%s' unreadable, skipped", source.c_str(),
                         name.c_str());
            continue;
        }
        // A region outside the picture would sample clamped edge texels; the sheet does not fit.
        float w = info->rotated ? info->rect.size.height : info->rect.size.width;
        float h = info->rotated ? info->rect.size.width : info->rect.size.height;
        if (info->rect.origin.x < 0 || info->rect.origin.y < 0 || info->rect.origin.x + w > texW ||
            info->rect.origin.y + h > texH) {
            ENG_LOG_WARN("content", "sprite sheet '%s': frame '%s' lies outside the %gx%g picture, skipped",
                         source.c_str(), name.c_str(), texW, texH);
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, info->rect, info->rotated, info->offset,
                                                            info->originalSize);
        m_frames[name].reset(frame);
        names.push_back(name);
        ++added;
    }
    return added;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, Texture2D* texture) {
    if (!texture) {
        ENG_LOG_WARN("content", "sprite sheet '%s' without a picture", plistPath.c_str());
        return false;
    }
    auto sheet = plist::load(plistPath);
    if (!sheet) {
        ENG_LOG_WARN("content", "sprite sheet '%s' missing or unreadable", plistPath.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(*sheet, texture, plistPath) > 0 || (*sheet)["frames"].isDict();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& imagePath) {
    Texture2D* texture = TextureCache::instance().addImage(imagePath);
    if (!texture) return false;
    return addSpriteFramesWithFile(plistPath, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    auto sheet = plist::load(plistPath);
    if (!sheet) {
        ENG_LOG_WARN("content", "sprite sheet '%s' missing or unreadable", plistPath.c_str());
        return false;
    }
    std::string image = (*sheet)["metadata"]["textureFileName"].asString();
    std::string full = FileUtils::instance().fullPathForFilename(plistPath);
    std::string picture;
    if (!image.empty()) picture = FileUtils::instance().fullPathFromRelativeFile(image, full);
    if (picture.empty()) {
        std::string guess = plistPath;
        auto dot = guess.rfind('.');
        if (dot != std::string::npos) guess.erase(dot);
        picture = guess + ".png";
    }
    Texture2D* texture = TextureCache::instance().addImage(picture);
    if (!texture) return false;
    return addSpriteFramesWithDictionary(*sheet, texture, plistPath) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) m_frames[name].reset(frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) {
        ENG_LOG_DEBUG("content", "no sprite frame named '%s'", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    m_frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    auto it = m_namesBySheet.find(plistPath);
    if (it == m_namesBySheet.end()) return;
    for (const std::string& name : it->second)
        m_frames.erase(name);
    m_namesBySheet.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = m_frames.begin(); it != m_frames.end();)
        it = it->second->referenceCount() == 1 ? m_frames.erase(it) : std::next(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    m_namesBySheet.clear();
}

} // namespace eng
