#include "qz/QZMenuPListInfo.h"

#include "engine/base/Log.h"

QZMenuPListInfo::QZMenuPListInfo(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    m_folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    if (auto root = eng::plist::load(path); root && root->isDict())
        m_root = std::move(*root);
    else
        ENG_LOG_DEBUG("KXUtils", "%s: %s %s", "QZMenuPListInfo", "cannot read", path.c_str());
}

int QZMenuPListInfo::getMenuCount() const {
    const eng::PlistValue* items = m_root.isDict() ? m_root.find("menuItems") : nullptr;
    return items && items->isArray() ? static_cast<int>(items->size()) : 0;
}

const eng::PlistValue* QZMenuPListInfo::getMenuItemInfo(int i) const {
    if (i < 0 || i >= getMenuCount()) return nullptr;
    const eng::PlistValue& item = (*m_root.find("menuItems"))[static_cast<std::size_t>(i)];
    return item.isDict() ? &item : nullptr;
}

std::string QZMenuPListInfo::getMenuItemName(int i) const {
    const eng::PlistValue* info = getMenuItemInfo(i);
    const eng::PlistValue* name = info ? info->find("name") : nullptr;
    return name ? name->asString() : std::string();
}

std::string QZMenuPListInfo::getMenuItemPath(int i) const {
    return m_folder + getMenuItemName(i) + "/";
}

int QZMenuPListInfo::getMenuItemCount(int i) const {
    const eng::PlistValue* info = getMenuItemInfo(i);
    const eng::PlistValue* count = info ? info->find("count") : nullptr;
    return count ? count->asInt(0) : 0;
}

int QZMenuPListInfo::getMenuItemIndexByName(const std::string& name) const {
    for (int i = 0; i < getMenuCount(); ++i)
        if (getMenuItemName(i) == name) return i;
    return -1;
}

const eng::PlistValue* QZMenuPListInfo::getSubMenuItemsInfo(int i) const {
    const eng::PlistValue* info = getMenuItemInfo(i);
    const eng::PlistValue* sub = info ? info->find("subItems") : nullptr;
    return sub && !sub->isNull() ? sub : nullptr;
}

bool QZMenuPListInfo::haveBackButton(int i) const {
    const eng::PlistValue* info = getMenuItemInfo(i);
    const eng::PlistValue* back = info ? info->find("back") : nullptr;
    return back && !back->asString().empty() && back->asBool(false);
}
