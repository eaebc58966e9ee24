// What the automation driver sees of the face spa: the page bar as list "pageBar" (tap-item pageBar 3
// turns to page 3 and taps its dot), the page documents' and the models' nodes by their layout names
// (the page shown first, then the close-up when it is shown, then the full figure), and state variables:
// spaPage, spaBubbles, spaBubbleStyle, spaTowelOn, spaPhoto, the treatment flags (spaBrow, spaAcne,
// spaAcneMark, spaPouch, spaFreckle, spaDirtyFace) and spaFacePainted, the painted pixels of the face
// picture. Registered at start-up and whenever the scene is built.
#pragma once

namespace spa {

void registerAutomation();

} // namespace spa
