// Headless previews of generated documents, to look at screens without the game: a layout document
// composed from its pictures, and a skeleton posed at a moment of one of its animations.
//
// Only what the generator writes is understood: panels, pictures, buttons (normal picture) and labels
// (drawn as plain text); skeletons with region attachments, rotate/translate/scale timelines interpolated
// linearly, attachment switches. Returns an empty canvas (1 x 1) when a file cannot be read.
#pragma once

#include "content/art/Canvas.h"

#include <string>

namespace content {

// `root` is the resource folder; `document` is relative to it. Hidden widgets are drawn half transparent
// when showHidden is set.
art::Canvas previewLayout(const std::string& root, const std::string& document, bool showHidden);

// The skeleton `json` with atlas `atlas` (both relative to root), skin `skin`, posed at `time` seconds of
// `animation` (setup pose when empty), drawn into a w x h picture with the skeleton origin at (w/2, h-10).
art::Canvas previewSkeleton(const std::string& root, const std::string& json, const std::string& atlas,
                            const std::string& skin, const std::string& animation, double time, int w, int h);

} // namespace content
