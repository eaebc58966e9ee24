#include "spine/Skin.h"

namespace spine {

namespace {
const std::shared_ptr<Attachment> NO_ATTACHMENT;
const std::vector<Skin::Entry> NO_ENTRIES;
} // namespace

void Skin::setAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment) {
    if (slotIndex < 0) return;
    if (static_cast<std::size_t>(slotIndex) >= m_bySlot.size()) m_bySlot.resize(slotIndex + 1);
    for (auto& e : m_bySlot[slotIndex]) {
        if (e.name == name) {
            e.attachment = std::move(attachment);
            return;
        }
    }
    m_bySlot[slotIndex].push_back({name, std::move(attachment)});
}

const std::shared_ptr<Attachment>& Skin::getAttachment(int slotIndex, std::string_view name) const {
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= m_bySlot.size()) return NO_ATTACHMENT;
    for (const auto& e : m_bySlot[slotIndex])
        if (e.name == name) return e.attachment;
    return NO_ATTACHMENT;
}

const std::vector<Skin::Entry>& Skin::attachments(int slotIndex) const {
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= m_bySlot.size()) return NO_ENTRIES;
    return m_bySlot[slotIndex];
}

} // namespace spine
