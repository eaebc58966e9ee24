// The daily tasks: their variants, pictures, and the node names of the task dialogs ("Json/dutyFrame.json"
// the list, "Json/dutyExplain.json" one task, "Json/finishDialog.json" not yet done,
// "Json/taskComplete.json" done, "Json/prompt.json" leave the task?).
#pragma once

#include "content/names/Numbered.h"

#include <string>

namespace content::names::task {

inline constexpr int kTasks = 3;
// Task 1 is an outfit (dress-up), task 2 a make-up look, task 3 a decoration (house or tree).
inline int variantCount(int task) {
    return task == 3 ? 2 : 3;
}
// The speech bubble over the heroine that holds a task's icon.
inline constexpr const char* kBubblePicture = "ui/task/icon/dialog.png";
// "ui/task/icon/icon_001_002.png": the prompt bubble's icon.
inline std::string iconPicture(int task, int variant) {
    return numbered(numbered("ui/task/icon/icon_", task, "_"), variant, ".png");
}
// "task_001_002": the variant sprite in the list, the explanation and the not-done dialog.
inline std::string variantNode(int task, int variant) {
    return numbered(numbered("task_", task, "_"), variant);
}

namespace list {
inline constexpr const char* kLayout = "Json/dutyFrame.json";
inline constexpr const char* kClose = "closeButton";
inline std::string row(int task) {
    return numbered("task_", task);
} // clickable row
inline std::string complete(int task) {
    return numbered("complete", task);
} // done mark
inline constexpr const char* kDonePicture = "ui/task/menu/status_done.png"; // a done row's mark
inline constexpr const char* kStar = "star";
inline constexpr const char* kStarFinished = "star_finished";
inline constexpr const char* kStarUnfinished = "star_unfinished";
inline constexpr const char* kNumber = "number"; // label: the star count
} // namespace list

namespace explain {
inline constexpr const char* kLayout = "Json/dutyExplain.json";
inline constexpr const char* kClose = "close";
inline constexpr const char* kOk = "ok";
} // namespace explain

namespace notDone {
inline constexpr const char* kLayout = "Json/finishDialog.json";
inline constexpr const char* kButton = "button";
inline std::string wrong(int task) {
    return numbered("wrong_", task);
}
} // namespace notDone

namespace done {
inline constexpr const char* kLayout = "Json/taskComplete.json";
inline constexpr const char* kOk = "ok";
inline constexpr const char* kStar = "star";
inline constexpr const char* kWin = "win002";
} // namespace done

namespace leave {
inline constexpr const char* kLayout = "Json/prompt.json";
inline constexpr const char* kYes = "button_yes";
inline constexpr const char* kNo = "button_no";
inline constexpr const char* kClose = "button_close";
} // namespace leave

} // namespace content::names::task
