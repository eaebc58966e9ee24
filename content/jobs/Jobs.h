// Every picture, layout, skeleton, particle and font job of the generator, by area.
//
// A later scene adds its own file here (content/jobs/<Scene>Jobs.cpp with add<Scene>Jobs) and one line
// to addContentJobs. Sounds live in content/sound and are added by the program itself.
#pragma once

namespace content {

class Registry;

void addSharedUiJobs(Registry& r);       // buttons, dialogs' parts, snapshot frame, pens, task pictures
void addTaskDialogJobs(Registry& r);     // the daily-task list and dialogs
void addWelcomeJobs(Registry& r);        // loading screen and title scene
void addParticleJobs(Registry& r);       // every particle description and its texture
void addSkeletonJobs(Registry& r);       // the heroines' street skeletons and the cup
void addFontJobs(Registry& r);           // the label font and its licence
void addStreetJobs(Registry& r);         // the street hub: background, street layout, show choice
void addFriendChoiceJobs(Registry& r);   // the friend choice of the boyfriend scene and the show
void addHouseJobs(Registry& r);          // house decorating and the decorating frame
void addTreeJobs(Registry& r);           // holiday tree decorating
void addMakeUpJobs(Registry& r);         // the make-up table: face, tools, colour pictures, pages
void addDressUpJobs(Registry& r);        // the heroine's dress-up: full figures, wardrobe, model layout
void addBoyFriendJobs(Registry& r);      // the boyfriend dress-up: bodies, wardrobe, layout
void addShowJobs(Registry& r);           // the fashion show's backdrops and the girlfriend
void addSpaJobs(Registry& r);            // the face spa: room, both models, tools, pages
void addMiniGameSharedJobs(Registry& r); // the mini-games' explanation, pause, popup and status bar
void addGame001Jobs(Registry& r);        // the placing game: shop pictures, goods, icons, strip
void addGame002Jobs(Registry& r);        // the colour-pouring game: juice bar, glasses, bottles, layout
void addGame003Jobs(Registry& r);        // the shopping-list game: shop, goods, list, status bar

void addContentJobs(Registry& r); // all of the above

} // namespace content
