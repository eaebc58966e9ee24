// Menu descriptions from a property list: entries, paths, counts, sub-items and the back flag.
#include "qz/QZMenuPListInfo.h"

#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(QZMenuPListInfo, ReadsItsEntriesAndAnswersNothingOutsideThem) {
    const std::string folder = test::outputDir() + "/menu-plist/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "menu.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>menuItems</key><array>"
           "<dict><key>name</key><string>dress</string><key>count</key><string>12</string>"
           "<key>back</key><true/></dict>"
           "<dict><key>name</key><string>coat</string><key>count</key><integer>4</integer>"
           "<key>subItems</key><array><string>a</string></array><key>back</key><string></string></dict>"
           "</array></dict></plist>";
    QZMenuPListInfo menu(folder + "menu.plist");
    EXPECT_EQ(menu.getMenuPath(), folder);
    ASSERT_EQ(menu.getMenuCount(), 2);
    EXPECT_EQ(menu.getMenuItemName(0), "dress");
    EXPECT_EQ(menu.getMenuItemPath(1), folder + "coat/");
    EXPECT_EQ(menu.getMenuItemCount(0), 12);
    EXPECT_EQ(menu.getMenuItemCount(1), 4);
    EXPECT_EQ(menu.getMenuItemIndexByName("coat"), 1);
    EXPECT_EQ(menu.getMenuItemIndexByName("hat"), -1);
    EXPECT_FALSE(menu.haveSubMenuItems(0));
    EXPECT_TRUE(menu.haveSubMenuItems(1));
    EXPECT_TRUE(menu.haveBackButton(0));
    EXPECT_FALSE(menu.haveBackButton(1));
    EXPECT_EQ(menu.getMenuItemInfo(2), nullptr);
    EXPECT_EQ(menu.getMenuItemName(-1), "");

    QZMenuPListInfo missing(folder + "none.plist");
    EXPECT_EQ(missing.getMenuCount(), 0);
    EXPECT_FALSE(missing.haveBackButton(0));
}

} // namespace
