// MiddlePreload: what the loading screen reads ahead while it waits, through the background preloader:
// the layout documents (with their pictures and skeleton widgets) and the skeletons of the next scene,
// and through the texture cache's asynchronous loader its large pictures placed outside the layouts.
//
// What arrives is held until the scene has been built, so the router's purge of unused textures and
// skeleton data just before it keeps them; anything that has not arrived when the wait ends (or could not
// be read) the scene loads itself, synchronously, exactly as without reading ahead. Callbacks of an
// earlier start hold nothing. Main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

class MiddlePreload {
public:
    struct Files {
        std::vector<std::string> layouts;
        std::vector<std::pair<std::string, std::string>> skeletons; // skeleton file, atlas file
        std::vector<std::string> pictures; // large pictures the scene shows outside its layouts
    };
    // What scene `id` reads when it starts, as far as it is known before it is built (its heroine from
    // g_flagModel); empty for scenes whose files depend on more than that.
    static Files filesFor(int id);

    // Starts reading ahead for scene `id`, letting go of what an earlier start held.
    static void start(int id);
    // Requests of the current start not yet answered.
    static int pending();
    // Pictures and skeletons held for the next scene.
    static std::size_t heldTextures();
    static std::size_t heldSkeletons();
    // Lets go of everything held; answers still on their way hold nothing.
    static void release();

    // Reading ahead is on unless switched off (tests and benchmarks compare both ways).
    static void setEnabled(bool enabled);
    static bool isEnabled();
};
