// The game's small actions: one-moment steps for action sequences (remove, show, hide, z-order,
// enable, stop a sound, set a tag) and a random wait.
//
// Each is made autoreleased by its `create` and acts on the node that runs it unless it names its own
// node. The steps that need the node's KXBase part do nothing on a plain engine node.
#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

// Removes the running node from its parent, with clean-up.
class KXActionRemove : public eng::ActionInstant {
public:
    static KXActionRemove* create();
    void update(float t) override;
    KXActionRemove* clone() const override;
};

// Makes the given node visible (retained by the action).
class KXActionShow : public eng::ActionInstant {
public:
    static KXActionShow* create(eng::Node* node);
    void update(float t) override;
    KXActionShow* clone() const override;

private:
    eng::RefPtr<eng::Node> m_node;
};

// Makes the given node invisible (retained by the action).
class KXActionHide : public eng::ActionInstant {
public:
    static KXActionHide* create(eng::Node* node);
    void update(float t) override;
    KXActionHide* clone() const override;

private:
    eng::RefPtr<eng::Node> m_node;
};

// Sets the running node's z-order.
class KXActionSetZOrder : public eng::ActionInstant {
public:
    static KXActionSetZOrder* create(int zOrder);
    void update(float t) override;
    KXActionSetZOrder* clone() const override;

private:
    int m_zOrder = 0;
};

// setEnabled(enabled, recursive) on the running node's KXBase part.
class KXActionSetEnabled : public eng::ActionInstant {
public:
    static KXActionSetEnabled* create(bool enabled, bool recursive);
    void update(float t) override;
    KXActionSetEnabled* clone() const override;

private:
    bool m_enabled = true;
    bool m_recursive = false;
};

// Stops a sound effect by the id playEffect returned.
class KXActionStopEffect : public eng::ActionInstant {
public:
    static KXActionStopEffect* create(unsigned effectId);
    void update(float t) override;
    KXActionStopEffect* clone() const override;

private:
    unsigned m_effectId = 0;
};

// setUserTag(tag) on the running node's KXBase part.
class KXActionSetUserTag : public eng::ActionInstant {
public:
    static KXActionSetUserTag* create(float tag);
    void update(float t) override;
    KXActionSetUserTag* clone() const override;

private:
    float m_tag = -1;
};

// Waits a random time in [minimum, maximum) seconds, in whole ten-thousandths, drawn again at every start.
class KXActionDelayTimeRandom : public eng::ActionInterval {
public:
    static KXActionDelayTimeRandom* create(float minimum, float maximum);
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    KXActionDelayTimeRandom* clone() const override;
    // One draw of the duration, seconds.
    float drawDuration() const;

private:
    float m_minimum = 0, m_maximum = 0;
};
