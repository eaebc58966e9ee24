#include "spine/SkeletonNode.h"

#include "engine/base/Log.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "spine/SkeletonDrawer.h"
#include "spine/SkeletonJson.h"

namespace spine {

SkeletonNode* SkeletonNode::createWithFile(const std::string& skeletonJson, const std::string& atlasFile,
                                           float scale) {
    auto* node = new SkeletonNode;
    return eng::finishCreate(node, node->initWithFile(skeletonJson, atlasFile, scale));
}

SkeletonNode* SkeletonNode::createWithData(std::shared_ptr<const SkeletonData> data,
                                           std::shared_ptr<AnimationStateData> stateData) {
    auto* node = new SkeletonNode;
    return eng::finishCreate(node, node->initWithData(std::move(data), std::move(stateData)));
}

SkeletonNode::~SkeletonNode() = default;

bool SkeletonNode::initWithFile(const std::string& skeletonJson, const std::string& atlasFile, float scale) {
    auto atlas = Atlas::createFromFile(atlasFile);
    if (!atlas) return false;
    SkeletonJson reader(atlas);
    reader.setScale(scale);
    auto data = reader.readFile(skeletonJson);
    if (!data) return false;
    return initWithData(std::move(data), nullptr);
}

bool SkeletonNode::initWithData(std::shared_ptr<const SkeletonData> data,
                                std::shared_ptr<AnimationStateData> stateData) {
    if (!data || !Node::init()) return false;
    if (!stateData) stateData = std::make_shared<AnimationStateData>(data);
    m_skeleton = std::make_unique<Skeleton>(std::move(data));
    m_stateData = std::move(stateData);
    m_state = std::make_unique<AnimationState>(m_stateData);
    return true;
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonNode::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

TrackEntry* SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    return m_state->setAnimation(track, name, loop);
}

TrackEntry* SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    return m_state->addAnimation(track, name, loop, delay);
}

bool SkeletonNode::setMix(const std::string& from, const std::string& to, float duration) {
    return m_stateData->setMix(from, to, duration);
}

void SkeletonNode::updatePose() {
    m_state->apply(*m_skeleton);
    m_skeleton->updateWorldTransform();
}

void SkeletonNode::update(float dt) {
    // Hold a reference: a listener may remove this node from its parent.
    eng::RefPtr<SkeletonNode> self(this);
    m_state->update(dt * m_timeScale);
    updatePose();
}

void SkeletonNode::draw() {
    const eng::Color4F tint(m_color.r / 255.0f, m_color.g / 255.0f, m_color.b / 255.0f, m_opacity / 255.0f);
    drawSkeleton(*m_skeleton, eng::MatrixStack::modelView().top(), tint, eng::Renderer::current());
}

bool SkeletonNode::drawBounds(eng::Rect& box, int& quads) const {
    if (!m_skeleton->getBounds(box)) return false;
    quads = 0;
    for (const Slot* slot : m_skeleton->drawOrder())
        if (slot->attachment && slot->attachment->type() == AttachmentType::Region && slot->bone) ++quads;
    return true;
}

eng::Rect SkeletonNode::poseBoundingBoxInNodeSpace() const {
    eng::Rect box;
    m_skeleton->getBounds(box);
    return box;
}

eng::Rect SkeletonNode::poseBoundingBox() const {
    eng::Rect box;
    if (!m_skeleton->getBounds(box))
        return eng::Rect(nodeToParentTransform().apply(eng::Vec2()), eng::Size());
    return nodeToParentTransform().apply(box);
}

} // namespace spine
