// The frostella command line as a person runs it, through the executable of this build: the device
// language from --lang or the locale, the device's date from --date and the `date` command, a resource
// folder without the generated resources, and scripts/build.sh on a build folder copied from elsewhere.
#include "host/Json.h"
#include "support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using host::Json;

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game of this build: build/host/frostella beside build/tests/test_host.
std::string gameExecutable() {
    std::error_code ec;
    return (fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "host/frostella").string();
}

struct GameRun {
    int status = -1;
    std::string errors;      // standard error
    std::vector<Json> lines; // the script's output
    const Json* state(std::size_t n) const {
        for (const Json& l : lines)
            if (l["cmd"].asString() == "state" && n-- == 0) return &l["state"];
        return nullptr;
    }
};

// Runs `environment frostella arguments` headless on a fresh data folder, playing `script`.
GameRun play(const std::string& name, const std::string& environment, const std::string& arguments,
             const std::string& script) {
    GameRun run;
    const fs::path folder = fs::path(test::outputDir()) / "command-line" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "script.txt") << script;
    const std::string command =
        "env -u LC_ALL -u LC_MESSAGES -u LANG " + environment + " " + quoted(gameExecutable()) +
        " --headless --mute --seed 1 --script " + quoted((folder / "script.txt").string()) + " --data " +
        quoted((folder / "data").string()) + " --album " + quoted((folder / "album").string()) + " " +
        arguments + " > " + quoted((folder / "out.txt").string()) + " 2> " +
        quoted((folder / "errors.txt").string());
    run.status = std::system(command.c_str());
    run.errors = readText(folder / "errors.txt");
    std::istringstream out(readText(folder / "out.txt"));
    for (std::string line; std::getline(out, line);)
        if (auto j = Json::parse(line)) run.lines.push_back(*j);
    return run;
}

TEST(CommandLine, TheDeviceLanguageComesFromLangOrTheLocale) {
    const std::string resources = " --resources " + quoted(test::resourceDir());
    const struct {
        const char* environment;
        const char* arguments;
        int language;
    } cases[] = {
        {"LANG=de_DE.UTF-8", "", 4},
        {"LANG=de_DE.UTF-8", "--lang 2", 2},
    };
    for (const auto& c : cases) {
        GameRun run = play("language", c.environment, c.arguments + resources, "state\n");
        ASSERT_EQ(run.status, 0) << run.errors;
        ASSERT_NE(run.state(0), nullptr) << run.errors;
        EXPECT_EQ((*run.state(0))["LanguageType"].asNumber(-1), c.language)
            << c.environment << " " << c.arguments;
    }
}

TEST(CommandLine, TheGameCountsDaysByTheDateGiven) {
    // The street starts the day's tasks: its record keeps the day it saw.
    GameRun run = play("date", "", "--date 2026-12-24 --resources " + quoted(test::resourceDir()),
                       "wait 3.5\ntap-node layer_rect003\nwait 1\ntap-node layer_rect003\nwait 3.6\nstate\n"
                       "date 2027-01-01\nstate\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_NE(run.state(1), nullptr) << run.errors;
    EXPECT_EQ((*run.state(0))["scene"].asString(), "StreetScene");
    EXPECT_EQ((*run.state(0))["date"].asString(), "2026-12-24");
    EXPECT_EQ((*run.state(0))["lastDay"].asString(), "20261224");
    EXPECT_EQ((*run.state(1))["date"].asString(), "2027-01-01");
}

TEST(CommandLine, AResourceFolderWithoutTheGeneratedResourcesStopsWithAMessage) {
    const fs::path empty = fs::path(test::outputDir()) / "command-line" / "no-resources";
    fs::create_directories(empty / "ui");
    const struct {
        std::string folder;
        const char* message;
    } cases[] = {
        {empty.string(), "holds no generated resources"},
        {(empty / "missing").string(), "is not a folder"},
    };
    for (const auto& c : cases) {
        GameRun run = play("resources", "", "--resources " + quoted(c.folder), "state\n");
        EXPECT_NE(run.status, 0) << c.folder;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_TRUE(run.lines.empty()) << c.folder;
    }
}

TEST(BuildScript, ABuildFolderCopiedFromElsewhereIsConfiguredAfresh) {
    // A stand-in cmake records what the script asks of it and whether a cache was there at the time.
    const fs::path folder = fs::path(test::outputDir()) / "build-script";
    fs::remove_all(folder);
    fs::create_directories(folder / "bin");
    const fs::path log = folder / "cmake.log";
    {
        std::ofstream stub(folder / "bin" / "cmake");
        stub << "#!/bin/sh\n"
                "for a; do case $prev in -B) [ -f \"$a/CMakeCache.txt\" ] && echo cached >> "
             << quoted(log.string()) << " || echo fresh >> " << quoted(log.string())
             << ";; esac; prev=$a; done\n";
    }
    fs::permissions(folder / "bin" / "cmake", fs::perms::owner_all);
    const std::string source = fs::canonical(FROSTELLA_SOURCE_DIR).string();
    const struct {
        const char* name;
        bool copied;
        const char* configured;
    } cases[] = {{"copied", true, "fresh\n"}, {"own", false, "cached\n"}};
    for (const auto& c : cases) {
        const fs::path build = fs::weakly_canonical(folder / c.name);
        fs::create_directories(build / "CMakeFiles");
        const std::string madeIn = c.copied ? "/somewhere/else/build" : build.string();
        const std::string madeFor = c.copied ? "/somewhere/else" : source;
        std::ofstream(build / "CMakeCache.txt") << "CMAKE_CACHEFILE_DIR:INTERNAL=" << madeIn
                                                << "\nCMAKE_HOME_DIRECTORY:INTERNAL=" << madeFor << "\n";
        fs::remove(log);
        const std::string command = "PATH=" + quoted((folder / "bin").string()) + ":\"$PATH\" " +
                                    quoted(source + "/scripts/build.sh") + " " + quoted(build.string()) +
                                    " Release 2> " + quoted((folder / "errors.txt").string());
        EXPECT_EQ(std::system(command.c_str()), 0) << c.name;
        EXPECT_EQ(readText(log), c.configured) << c.name;
        const std::string errors = readText(folder / "errors.txt");
        EXPECT_EQ(errors.find("afresh") != std::string::npos, c.copied) << errors;
    }
}

} // namespace
