// QZMenuPListInfo: a menu description read from a property list: an array "menuItems" of dictionaries
// with "name", "count", optional "subItems" and "back". Paths are built from the file's folder. A file
// that cannot be read gives an empty menu. Main thread only.
#pragma once

#include "engine/platform/Plist.h"

#include <string>

class QZMenuPListInfo {
public:
    explicit QZMenuPListInfo(const std::string& path);

    // The folder of the file, up to and including its last "/".
    const std::string& getMenuPath() const { return m_folder; }
    int getMenuCount() const;
    // The i-th entry, or null outside the list.
    const eng::PlistValue* getMenuItemInfo(int i) const;
    std::string getMenuItemName(int i) const;
    // Menu path + name + "/".
    std::string getMenuItemPath(int i) const;
    int getMenuItemCount(int i) const;
    int getMenuItemIndexByName(const std::string& name) const;
    const eng::PlistValue* getSubMenuItemsInfo(int i) const;
    bool haveSubMenuItems(int i) const { return getSubMenuItemsInfo(i) != nullptr; }
    // "back" read as a boolean; false when missing or empty.
    bool haveBackButton(int i) const;

private:
    std::string m_folder;
    eng::PlistValue m_root;
};
