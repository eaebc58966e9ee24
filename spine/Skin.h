// A named set of attachments, keyed by slot index and attachment name.
#pragma once

#include "spine/Attachment.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spine {

class Skin {
public:
    explicit Skin(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }

    // Adds or replaces the attachment shown under `name` in slot `slotIndex`.
    void setAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment);
    // Null when this skin has no such attachment.
    const std::shared_ptr<Attachment>& getAttachment(int slotIndex, std::string_view name) const;

    struct Entry {
        std::string name;
        std::shared_ptr<Attachment> attachment;
    };
    // Attachments of one slot (empty when none).
    const std::vector<Entry>& attachments(int slotIndex) const;
    std::size_t slotCount() const { return m_bySlot.size(); }

private:
    std::string m_name;
    std::vector<std::vector<Entry>> m_bySlot;
};

} // namespace spine
