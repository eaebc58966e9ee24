// The colour-pouring game's rules: what may pour into the measuring glass and what the big glass takes,
// for every target of every step.
#include "scenes/minigames/Game002.h"

#include <gtest/gtest.h>

namespace {

using C = Game002::COLOR;
using Glass = std::vector<C>;
const C kPrimaries[] = {Game002::RED, Game002::YELLOW, Game002::BLUE};
const C kMixes[] = {Game002::ORANGE, Game002::GREEN, Game002::PURPLE};

TEST(Game002Rules, FirstStepsTakeOneColourAndOnlyTheTargetIsDelivered) {
    for (int step = 0; step < 2; ++step)
        for (C target : kPrimaries) {
            const Game002::colorMake t = Game002::recipeOf(target);
            for (C c : kPrimaries) {
                SCOPED_TRACE(testing::Message()
                             << "step " << step << " target " << target << " colour " << c);
                EXPECT_TRUE(Game002::isRightColor(t, step, {}, c)) << "any colour pours into an empty glass";
                EXPECT_FALSE(Game002::isRightColor(t, step, {c}, target)) << "nothing pours on top";
                EXPECT_EQ(Game002::isRightColorInGlass(t, step, {c}), c == target);
            }
            EXPECT_FALSE(Game002::isRightColorInGlass(t, step, {}));
        }
}

TEST(Game002Rules, TheMixTakesItsTwoPartsInEitherOrderAndNothingElse) {
    for (C mix : kMixes) {
        const Game002::colorMake t = Game002::recipeOf(mix);
        SCOPED_TRACE(testing::Message() << "target " << mix);
        ASSERT_NE(t.first, t.second);
        for (C c : kPrimaries) {
            const bool part = c == t.first || c == t.second;
            EXPECT_EQ(Game002::isRightColor(t, 2, {}, c), part) << c;
        }
        for (auto [a, b] : {std::pair{t.first, t.second}, std::pair{t.second, t.first}}) {
            EXPECT_TRUE(Game002::isRightColor(t, 2, {a}, b));
            EXPECT_FALSE(Game002::isRightColor(t, 2, {a}, a)) << "the same part twice";
            EXPECT_FALSE(Game002::isRightColorInGlass(t, 2, {a})) << "one part alone";
            EXPECT_TRUE(Game002::isRightColorInGlass(t, 2, {a, b}));
            EXPECT_FALSE(Game002::isRightColor(t, 2, {a, b}, a)) << "a full glass";
        }
        for (C other : kPrimaries)
            if (other != t.first && other != t.second) {
                EXPECT_FALSE(Game002::isRightColor(t, 2, {t.first}, other));
                EXPECT_FALSE(Game002::isRightColorInGlass(t, 2, {t.first, other}));
            }
    }
}

} // namespace
