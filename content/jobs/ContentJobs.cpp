#include "content/jobs/Jobs.h"

namespace content {

void addContentJobs(Registry& r) {
    addSharedUiJobs(r);
    addTaskDialogJobs(r);
    addWelcomeJobs(r);
    addParticleJobs(r);
    addSkeletonJobs(r);
    addFontJobs(r);
    addStreetJobs(r);
    addFriendChoiceJobs(r);
    addHouseJobs(r);
    addTreeJobs(r);
    addMakeUpJobs(r);
    addDressUpJobs(r);
    addBoyFriendJobs(r);
    addShowJobs(r);
    addSpaJobs(r);
    addMiniGameSharedJobs(r);
    addGame001Jobs(r);
    addGame002Jobs(r);
    addGame003Jobs(r);
}

} // namespace content
