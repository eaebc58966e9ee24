// Welcome: the title scene. Four heroines to choose from: a first tap chooses one (she greets, her name
// card pops in, flowers burst), a second tap on her starts the game on the street. An information dialog,
// the music switch and a parents' button; the parents' button and every information-dialog button that
// leaves the game open the parents' gate first. Entering the title forgets the previous play-through.
#pragma once

#include "content/names/WelcomeNames.h"
#include "engine/scene/Layer.h"

#include <string>

namespace eng {
class ParticleSystem;
class Scene;
class Touch;
} // namespace eng
class KXSprite;
class QZModalDialog;
class QZToolbar;
class KXLayerJson;

class Welcome : public eng::Layer {
public:
    static constexpr const char* TABLET_LAYOUT = content::names::welcome::kTabletLayout;
    static constexpr const char* PHONE_LAYOUT = content::names::welcome::kPhoneLayout;
    static constexpr const char* INFO_LAYOUT = content::names::infoDialog::kLayout;
    static constexpr float PHONE_RATIO = 1.543f; // visible height / width from which the phone layout is used
    static constexpr int GATE_Z = 5000;
    // Product data for the information dialog's buttons.
    static constexpr const char* WEB_PAGE = "https://frostella.example.org/";
    static constexpr const char* FEEDBACK_ADDRESS = "hello@frostella.example.org";
    static constexpr const char* FEEDBACK_SUBJECT = "Frostella feedback, version ";
    static constexpr const char* PARENTS_PAGE = "https://frostella.example.org/parents";

    static eng::Scene* scene(); // autoreleased
    static Welcome* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;

    // The layout document for a visible area of `width` x `height`.
    static const char* layoutFor(float width, float height);

    void onModelClick(eng::Node* node, void* touch);
    void forParentsOnClick(eng::Node* node, void* touch);
    void onButtonClick(eng::Node* item);
    void onInfoDialogClick(eng::Node* node, void* touch);
    // The parents' gate was passed for `tag` (63 parents' page, 11 web page, 12 e-mail, 13 rating).
    void onGatePassed(int tag, const char* text);

    void showInfoDialog();
    // Chooses girl `i` (1..4) as a tap at `at` (world) would.
    void chooseGirl(int i, const eng::Vec2& at);

    int getSelectedGirl() const { return m_selectedGirl; }
    KXLayerJson* getLayout() const { return m_layout; }
    QZModalDialog* getInfoDialog() const { return m_infoDialog; }
    QZToolbar* getToolbar() const { return m_toolbar; }
    KXSprite* getParentsButton() const { return m_parentsButton; }
    eng::Node* getTitle() const { return m_title; }

private:
    Welcome() = default;
    void popInCard(int i);
    void sendFeedbackMail();

    KXLayerJson* m_layout = nullptr;
    QZToolbar* m_toolbar = nullptr;
    QZModalDialog* m_infoDialog = nullptr;
    KXSprite* m_parentsButton = nullptr;
    eng::Node* m_title = nullptr;
    eng::ParticleSystem* m_flowers = nullptr;
    int m_selectedGirl = 0;
};
