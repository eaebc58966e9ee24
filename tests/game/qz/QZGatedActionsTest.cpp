// Rating and cross-promotion from the shared menus reach the host only through the parents' gate.
#include "qz/QZGatedActions.h"

#include "game/ShellFixture.h"
#include "kx/KXSpritePList.h"

#include <gtest/gtest.h>

namespace {

using shelltest::centreOf;
using shelltest::ShellTest;

class QZGatedActionsTest : public ShellTest {};

TEST_F(QZGatedActionsTest, EachActionWaitsForTheGate) {
    QZForParent::setRequiredTapsForTests(2);
    struct Case {
        int tag, code, taps;
    } cases[] = {{qztag::kRate, QZGatedActions::RATING_CODE, 2},
                 {qztag::kRate, QZGatedActions::RATING_CODE, 3},
                 {qztag::kCrossPromotion, QZGatedActions::CROSS_PROMOTION_CODE, 2},
                 {qztag::kCrossPromotion, QZGatedActions::CROSS_PROMOTION_CODE, 1}};
    for (const Case& c : cases) {
        calls.clear();
        ASSERT_TRUE(QZGatedActions::request(scene, c.tag));
        wait(500);
        EXPECT_EQ(count(c.code), 0);
        QZForParent* gate = nullptr;
        for (eng::Node* n : scene->getChildren())
            if ((gate = dynamic_cast<QZForParent*>(n))) break;
        ASSERT_NE(gate, nullptr);
        for (int i = 0; i < c.taps; ++i) {
            tap(centreOf(gate->picture()->getSubNodeByKey("bird")));
            wait(200);
        }
        wait(3000);
        EXPECT_EQ(count(c.code), c.taps == 2 ? 1 : 0) << c.tag << " with " << c.taps << " taps";
    }
    EXPECT_FALSE(QZGatedActions::request(scene, qztag::kHome));
}

} // namespace
