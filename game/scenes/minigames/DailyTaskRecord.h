// The daily task record: three tasks a day (1 outfit, 2 make-up look, 3 decoration), each in one of a
// few variants, and the stars earned, kept in the engine's settings store.
//
// Keys (N printed with three digits): "game" + N (-1 open, 1 done), "gameKinds" + N (the variant asked
// today), "bubble" + N (1 once accepted from its explanation), "starGiven" + N (1 once its star was
// counted in this set), "starCountInt" and "lastDay" ("%Y%m%d"). Every key has exactly one reader here
// with one default, so the street, the task list, the explanation and the activities always agree: a
// "game" + N that is missing or holds anything but -1 or 1 reads 0 (not open, and no done mark), a
// "gameKinds" + N outside the task's variants reads 1. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace eng {
class Settings;
}

class DailyTaskRecord {
public:
    static constexpr int TASK_COUNT = 3;
    static constexpr int OPEN = -1, DONE = 1, NOT_SET = 0;

    // Variants of a task: 3 for tasks 1 and 2, 2 for task 3; 0 for a number that is not a task.
    static int variantCount(int task);
    // "game001", "gameKinds002", ...
    static std::string key(const char* prefix, int task);

    // OPEN, DONE or NOT_SET (missing or malformed).
    static int state(int task, eng::Settings& store);
    static int state(int task);
    static bool isOpen(int task) { return state(task) == OPEN; }
    // 1..variantCount(task).
    static int kind(int task, eng::Settings& store);
    static int kind(int task);
    static bool bubble(int task, eng::Settings& store);
    static bool bubble(int task);
    // Marks the task accepted from its explanation; flushed.
    static void setBubble(int task);
    static int starCount(eng::Settings& store);
    static int starCount();
    static std::string lastDay();
    // True when no task is open.
    static bool isAllFinished(eng::Settings& store);
    static bool isAllFinished();

    // The new-day check for `today` ("%Y%m%d"): stores it as "lastDay"; on a new day with no open task
    // draws a fresh set (all open, no bubbles, no stars given, new variants from `random`(n) in 0..n-1),
    // written together and flushed. True when a fresh set was drawn.
    static bool refreshForToday(const std::string& today, const std::function<int(int)>& random,
                                eng::Settings& store);
    static bool refreshForToday(const std::string& today);

    // The player did variant `kind` of `task`: true when that fulfilled today's open task (it is then
    // done; its star is counted once per set, even when the task was reopened in between).
    static bool record(int task, int kind, eng::Settings& store);
    static bool record(int task, int kind);
    // Opens the task again (the leave-the-task confirmation); flushed.
    static void reopen(int task, eng::Settings& store);
    static void reopen(int task);
};
