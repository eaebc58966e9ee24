// QZPlayerSurvey: asks once who plays, a gender ("playerSurvey/gender/gender.json": "btnGirl",
// "btnBoy") or an age typed on a keypad ("playerSurvey/age_pink/age_pink.json" or the green
// "age_green" twin: "num0".."num9", "btnOK", "btnCancel" clearing the digits, the label "textAge").
//
// The answers stay on the device: nothing of them is sent through the bridge or stored; only the fact
// that a question was answered is kept, as "playerSurveyGender" / "playerSurveyAge" in the settings store,
// so it is not asked again. The survey opens only behind the parents' gate and can always be skipped: its
// "btnClose" button, the gate's own close button, a failed gate, or a gate already open elsewhere all
// end it unanswered. However it ends, the caller's continuation runs once (at once when the question was
// answered before); not when the scene goes away with the survey still open. Main thread only.
#pragma once

#include "engine/scene/Layer.h"

#include <functional>
#include <string>
#include <type_traits>

class KXLayerJson;
class QZModalDialog;

class QZPlayerSurvey : public eng::Layer {
public:
    enum Type { kGender = 0, kAgePink = 1, kAgeGreen = 2 };
    static constexpr int DIALOG_PRIORITY = -200000;
    static constexpr const char* GENDER_KEY = "playerSurveyGender";
    static constexpr const char* AGE_KEY = "playerSurveyAge";
    static constexpr const char* AGE_PROMPT = "Please enter your Age.";
    using Continuation = std::function<void()>;

    // Asks the question of `type` on `parent` at z, behind the parents' gate, then runs `selector` on
    // `target` once the survey (or the gate) is closed; only `selector` when it was answered before.
    template <class T>
    static void showGenderDialog(eng::Node* parent, int z, std::type_identity_t<T>* target,
                                 void (T::*selector)()) {
        showDialog(kGender, parent, z, bind(target, selector));
    }
    template <class T>
    static void showAgeDialogPink(eng::Node* parent, int z, std::type_identity_t<T>* target,
                                  void (T::*selector)()) {
        showDialog(kAgePink, parent, z, bind(target, selector));
    }
    template <class T>
    static void showAgeDialogGreen(eng::Node* parent, int z, std::type_identity_t<T>* target,
                                   void (T::*selector)()) {
        showDialog(kAgeGreen, parent, z, bind(target, selector));
    }
    static void showDialog(int type, eng::Node* parent, int z, Continuation continuation);

    // True once the question of `type` has been answered on this device.
    static bool isAnswered(int type);
    // The survey on screen (after the gate), or null.
    static QZPlayerSurvey* s_open;

    void show();
    // Plays "close", closes the dialog, runs the continuation and removes the survey after 1 s.
    void closeMe();
    void onButtonClick(eng::Node* node, void* data);

    int getType() const { return m_type; }
    KXLayerJson* getLayout() const { return m_layout; }
    QZModalDialog* getDialog() const { return m_dialog; }
    // The digits typed so far (age surveys).
    std::string getAgeText() const;
    bool isClosed() const { return m_closed; }
    ~QZPlayerSurvey() override;

private:
    QZPlayerSurvey() = default;
    template <class T>
    static Continuation bind(T* target, void (T::*selector)()) {
        if (!target || !selector) return {};
        return [target, selector] { (target->*selector)(); };
    }
    // Builds and shows the survey itself, once the gate is passed.
    static QZPlayerSurvey* open(int type, eng::Node* parent, int z, Continuation continuation);
    bool initSurvey(int type);
    bool initGender(int priority);
    bool initAge(int priority);
    void answered(const char* key);
    void typeDigit(char digit);
    // Runs the continuation unless it ran already.
    void finish();

    int m_type = kGender;
    KXLayerJson* m_layout = nullptr;   // inside the dialog
    QZModalDialog* m_dialog = nullptr; // a child
    Continuation m_continuation;
    bool m_closed = false;
};
