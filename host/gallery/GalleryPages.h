// The kit gallery of `frostella --demo`: pages that show framework pieces no scene of the game uses yet,
// and the bar of page buttons every page carries.
//
// Each page is a layer that names its nodes for the automation driver while it is on stage (see each
// factory); the bar's buttons are "page_" + the page's name. Opening a page replaces the running scene.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace host::gallery {

// A row of page buttons along the top of the screen (design points); a tap on button i calls open(i).
// The buttons are findable as "page_" + names[i] while the bar is on stage.
eng::Node* createPageBar(const std::vector<std::string>& names, const std::function<void(int)>& open);

// A colouring page filled with the bucket: tap a region to paint it with the chosen colour ("colouring",
// swatches "swatch1".."swatch6").
eng::Layer* createColouringPage();
// The colour-shader sprites side by side over the same picture and mask ("shader_hue", "shader_saturation",
// "shader_color", "shader_luminosity", "shader_screen", "shader_multiply", "shader_overlay",
// "shader_colorhsl", "shader_source", "shader_mask").
eng::Layer* createShaderPage();
// A pond: a winter picture under water that ripples under the finger ("pond").
eng::Layer* createPondPage();

} // namespace host::gallery
