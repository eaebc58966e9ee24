// What the automation driver sees of the face spa: the page bar as list "pageBar" (tap-item pageBar 3
// turns to page 3 and taps its highlighted dot, where no tool lies), the page documents' and the models'
// nodes by their layout names (the page shown first, then the close-up when it is shown, then the full
// figure), the cucumber slices as "cukeSlice1" and "cukeSlice2", and state variables: spaPage,
// spaBubbles, spaBubbleStyle, spaTowelOn, spaPhoto, spaDrops, spaCukes (slices on the eyes), spaHairWet
// (the wet hair's opacity on the model shown), spaAcneCleared (spots the acne tool took), the treatment
// flags (spaBrow, spaAcne, spaAcneMark, spaPouch, spaFreckle, spaDirtyFace), spaFacePainted (painted
// pixels of the face picture) and, for each canvas, the share 0..1 of it that shows: spaFaceCanvas and
// spaHairCanvas (0 while hidden), spaDirtCanvas, spaAcneCanvas, spaAcneMarkCanvas, spaEyeBagCanvas (what
// is left of the dirt, acne, marks and eye bags). Registered at start-up and whenever the scene is built.
#pragma once

namespace spa {

void registerAutomation();

} // namespace spa
