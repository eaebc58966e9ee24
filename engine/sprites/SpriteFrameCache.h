// The sprite-frame cache: named frames, mostly read from sprite-sheet property lists.
//
// Sheets use the common "frames" + "metadata" layout. Formats 0-2 ("frame" "{{x,y},{w,h}}",
// "offset" "{x,y}", "rotated", "sourceColorRect", "sourceSize"; format 0 with x/y/width/height/
// offsetX/offsetY/originalWidth/originalHeight) and format 3 ("textureRect", "spriteOffset",
// "textureRotated", "spriteSourceSize") are read. Frame names are the sheet's keys. The picture is
// given by the caller (or taken from the metadata's textureFileName next to the plist). A malformed
// sheet adds nothing it cannot read and logs what it skipped. Main thread only.
#pragma once

#include "engine/sprites/SpriteFrame.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class PlistValue;

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Adds the frames of the sheet `plistPath` on the picture `imagePath`. False (logged) when the
    // plist or the picture cannot be read; frames already present under a name are replaced.
    bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& imagePath);
    bool addSpriteFramesWithFile(const std::string& plistPath, Texture2D* texture);
    // The picture named by the sheet's metadata, next to the plist (or the plist's name with .png).
    bool addSpriteFramesWithFile(const std::string& plistPath);
    // Frames from an already parsed sheet; returns how many were added.
    int addSpriteFramesWithDictionary(const PlistValue& sheet, Texture2D* texture, const std::string& source);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (debug log) when there is no such frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames a sheet added.
    void removeSpriteFramesFromFile(const std::string& plistPath);
    // Frames only the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t count() const { return m_frames.size(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::map<std::string, std::vector<std::string>> m_namesBySheet;
};

} // namespace eng
