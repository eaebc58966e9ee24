// What the automation driver's `state` command reads from the game: the running scene ("scene", its
// class, and "sceneId", its router id or 0 for the splash and the loading screen), the router's
// destination, the carried look, the mute switches, the language and the daily task record, each under
// its exact name in the game ("g_flagModel", "isBGMusicMute", "LanguageType", "game001", ...).
#pragma once

#include <string>

namespace eng {
class Scene;
}

class ShellState {
public:
    static void registerAll();
    static void unregisterAll();
    // The class of the running scene's first layer ("Splash", "Welcome", "Middle"), or the transition's
    // incoming one; "" without a scene.
    static std::string runningSceneName();
    // The class name of `scene`'s first child.
    static std::string sceneName(eng::Scene* scene);
};
