// The fashion show for the automation driver (its state and node names) and the check the show makes on
// the host camera's answer. Main thread only.
#pragma once

#include <string>

namespace show {

// Registers the show's state variables ("showBackdrop", "showFriend", "showFriendSkin", "showGirlTouches",
// "friendClickTimes", "showPhoto", "showSelectDialog") and its node names ("showGirl", "showFriend", the
// top-left buttons "showCamera", "showArCamera", "showStreet", the popup items "showMenuMain",
// "showMenuDress", "showMenuChoose", "showMenuSendAway", and the select-friend dialog's own names).
void registerAutomation();

// True for an answer naming an existing regular file inside the host's temporary folder: not empty, not
// "N", no way out of that folder. Whether it is a picture is checked when it is loaded.
bool isUsableCameraPicture(const std::string& answer);

} // namespace show
