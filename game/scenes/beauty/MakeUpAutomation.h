// What the automation driver sees of the make-up table: the page bar and the open side list as lists
// "pageBar" and "sideList" (tap-item sideList 3; tap-item pageBar 7 turns to page 7 and taps its dot),
// the page documents' and the model's nodes by their
// layout names through the shell's provider (tap-node movegoods001, drag-node cleansingCotton ...; the
// page shown wins), the undo arrow as "undoButton", and state variables: the scene's own look values
// (makeUpPage, makeUpLinerColour, makeUpShadowColour, makeUpLashColour, makeUpOpenList,
// makeUpCleaningMode, makeUpClones, makeUpUndoDepth, makeUpPhoto, changeTimes) and, for each of the five
// make-up textures, how many of its pixels are painted: makeUpPainted0 (eye shadow) .. makeUpPainted4
// (liner). Registered at start-up and whenever the scene is built.
#pragma once

namespace eng {
class RenderTexture;
}

namespace makeup {

void registerAutomation();
// Pixels of `texture` with a non-zero alpha (reads the texture back; -1 without one).
long long paintedPixels(eng::RenderTexture* texture);

} // namespace makeup
