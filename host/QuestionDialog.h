// The window's own modal dialog for the game's yes/no questions and information messages, drawn over
// the running scene (native message boxes are often unavailable, and a child should stay in the game).
//
// While open it takes every touch (a swallowing handler asked before any of the game's) and the keys:
// Enter or Y answers yes, Escape, Backspace or N answers no (a message closes on any of them). It follows
// the running scene when the game switches scenes. Its buttons are named "dialogYes" and "dialogNo" for
// the automation driver. The answer goes to the bridge, which delivers it on
// the next frame.
#pragma once

#include "engine/base/Ref.h"
#include "host/HostBridge.h"

#include <string>

namespace eng {
class Node;
}

namespace host {

class DialogNode;

class QuestionDialog {
public:
    explicit QuestionDialog(HostBridge& bridge);
    ~QuestionDialog();
    QuestionDialog(const QuestionDialog&) = delete;
    QuestionDialog& operator=(const QuestionDialog&) = delete;

    // Replaces whatever is open.
    void ask(const Question& question);
    void showMessage(const std::string& title, const std::string& message);
    bool isOpen() const { return m_node.get() != nullptr; }

    // Once per frame before the step: keeps the dialog on the running scene.
    void update();
    // A key while open: true when the dialog used it. `yes` false means a "no" key.
    bool key(bool yes);
    // Closes with this answer (messages just close).
    void answer(bool yes);

private:
    void open(const std::string& title, const std::string& message, bool question);

    HostBridge& m_bridge;
    eng::RefPtr<DialogNode> m_node;
    eng::RefPtr<DialogNode> m_closed; // kept to the next update: it may be inside its own touch handler
    bool m_question = false;
};

} // namespace host
