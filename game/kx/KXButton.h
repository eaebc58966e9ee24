// KXButton: a KXSprite with an optional centred title and click feedback (a sound and a bounce).
//
// The click feedback is chosen per button from a class-wide default (0: none, 1: sound and bounce,
// other values: sound only); while the bounce runs, further clicks are ignored. An idle animation can
// pulse the button while it is on the stage.
#pragma once

#include "kx/KXSprite.h"

#include <string>

namespace eng {
class Label;
}

class KXButton : public KXSprite {
public:
    static constexpr int BOUNCE_ACTION_TAG = 6387;

    // Autoreleased.
    static KXButton* create();
    static KXButton* create(const std::string& file);

    // Null counts as an empty text and hides the title.
    void setTitle(const char* text);
    void setTitle(const std::string& text) { setTitle(text.c_str()); }
    // The title label, made on first use ("Arial", 20 points, centred); null when no font is installed.
    eng::Label* getTitleControl();
    void setTitleFont(const std::string& name);
    void setTitleColor(const eng::Color3B& color);
    // Points.
    void setTitleFontSize(float size);

    // Scale steps 1.2, 1, 1.15, 1, 1.1, 1 of 0.1 s each, tagged BOUNCE_ACTION_TAG.
    void playEffectScale();
    int getButtonClickEffect() const { return m_buttonClickEffect; }
    void setButtonClickEffect(int type) { m_buttonClickEffect = type; }
    // 0 none, 1 every 5 s a bounce, 2 a slow breathing pulse; started when the button enters the stage.
    int getIdleAnimation() const { return m_idleAnimation; }
    void setIdleAnimation(int type) { m_idleAnimation = type; }
    const std::string& getClickSoundName() const { return m_clickSoundName; }
    void setClickSoundName(const std::string& key) { m_clickSoundName = key; }

    // Class-wide defaults taken by buttons made afterwards.
    static void setClickEffectDefault(int type) { s_clickEffectDefault = type; }
    static int getClickEffectDefault() { return s_clickEffectDefault; }
    static void setClickButtonSoundName(const std::string& key) { s_clickSoundName = key; }

    void doEventClick(eng::Touch* touch) override;
    void onEnter() override;

protected:
    KXButton();

private:
    eng::Label* m_title = nullptr; // a child
    int m_buttonClickEffect;
    int m_idleAnimation = 0;
    std::string m_clickSoundName;

    static inline int s_clickEffectDefault = 0;
    static inline std::string s_clickSoundName = "button";
};
