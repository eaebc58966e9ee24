// Skeleton documents in the skeletal runtime's JSON layout (2.x: skins are an object of
// slot -> attachment maps, animations an object of timelines).
//
// Units are design points with y up and the origin at the skeleton's feet; rotations are degrees
// counter-clockwise, as the runtime reads them. Only region attachments are written.
#pragma once

#include "content/writers/Json.h"

#include <string>
#include <utility>
#include <vector>

namespace content {
class Output;
}

namespace content::spine {

struct Bone {
    std::string name, parent; // parent empty for the root
    double x = 0, y = 0, rotation = 0, length = 0;
};

struct Slot {
    std::string name, bone, attachment; // attachment: setup-pose attachment name, may be empty
};

struct Region {
    std::string slot, name, path; // path: atlas region name (empty = name)
    double x = 0, y = 0, rotation = 0, width = 0, height = 0;
};

// Builds one animation's timelines.
class Animation {
public:
    // Bone timelines: (time in seconds, value) keys; angles relative to the setup pose.
    Animation& rotate(const std::string& bone, std::vector<std::pair<double, double>> keys);
    Animation& translate(const std::string& bone,
                         std::vector<std::pair<double, std::pair<double, double>>> keys);
    Animation& scale(const std::string& bone, std::vector<std::pair<double, std::pair<double, double>>> keys);
    // Slot attachment switches: (time, attachment name or "" for none).
    Animation& attachment(const std::string& slot, std::vector<std::pair<double, std::string>> keys);
    Json toJson() const { return m_json; }
    bool hasSlotColour(const std::string& slot) const;

private:
    Json& boneTimeline(const std::string& bone, const std::string& kind);
    Json m_json = Json::object();
};

class Skeleton {
public:
    explicit Skeleton(std::string hash) : m_hash(std::move(hash)) {}
    void addBone(Bone b) { m_bones.push_back(std::move(b)); }
    void addSlot(Slot s) { m_slots.push_back(std::move(s)); }
    void addRegion(const std::string& skin, Region r);
    Animation& animation(const std::string& name);
    void setSize(double w, double h) {
        m_width = w;
        m_height = h;
    }
    Json toJson() const;

private:
    std::string m_hash;
    double m_width = 0, m_height = 0;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    std::vector<std::pair<std::string, std::vector<Region>>> m_skins;
    std::vector<std::pair<std::string, Animation>> m_animations;
};

void write(Output& out, const std::string& path, const Skeleton& s);

} // namespace content::spine
