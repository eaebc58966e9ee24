// The scene router and its loading screen.
//
// A scene leaves by writing the destination's id into `g_middleNextScene` and showing `Middle::scene()`
// through `KXUtils::showScene(..., 0.5)`. The loading screen frees unused textures, skeleton data and all
// sound state, waits 1.5 s while the destination's layouts, pictures and skeletons are read in the
// background (MiddlePreload), builds the destination and starts its music. Ids: 1-3 mini-games, 5 spa, 6
// make-up, 7 dress-up, 8 boyfriend dress-up, 10 fashion show, 11 street, 12 title, 15 house, 16 tree. An id
// whose scene is not part of the game (yet), or whose scene cannot be built, logs a line and goes back to a
// fresh copy of the scene that asked (the title when no game scene asked); a daily task accepted for it
// ends there (g_flagDutyGlametteBool is cleared). Main thread only.
#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace eng {
class Scene;
}

// The destination of the next switch; keeps its last value for the whole process.
extern int g_middleNextScene;

class Middle : public eng::Layer {
public:
    // A new scene holding one loading layer (autoreleased).
    static eng::Scene* scene();
    static Middle* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void gotoNextScene();

    // Writes `id` into g_middleNextScene and shows the loading screen.
    static void goTo(int id);

    // The destination scene for `id` (autoreleased), or null when the game has no scene for it or it
    // could not be built.
    static eng::Scene* createDestination(int id);
    // The id of the scene that was running when this loading screen was made (0 for none of the game's).
    int getReturnId() const { return m_returnId; }
    // The music the router starts for `id`, "" for none.
    static std::string musicFor(int id);
    // True when the game has a scene for `id`.
    static bool hasScene(int id);
    // The id of the scene whose main layer has this class name ("Welcome" -> 12), 0 for none.
    static int idForSceneName(const std::string& name);

private:
    Middle() = default;
    static void freeMemory();

    int m_returnId = 0;
};
