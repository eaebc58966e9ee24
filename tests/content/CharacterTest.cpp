// The cast: four visibly different heroines, and one drawing for every appearance (the street skeleton's
// setup pose is the same girl as the figure the title cards are drawn from).
#include "GeneratedContent.h"

#include "content/art/Character.h"
#include "content/core/Preview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace content::art;

namespace {

double distance(const Rgb& a, const Rgb& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

TEST(Character, HeroinesDifferInSkinHairAndEyes) {
    const auto& cast = heroines();
    ASSERT_EQ(cast.size(), 4u);
    std::set<HairStyle> styles;
    std::set<std::string> names;
    for (size_t i = 0; i < cast.size(); ++i) {
        styles.insert(cast[i].style);
        names.insert(cast[i].name);
        EXPECT_EQ(heroine(cast[i].number).name, cast[i].name);
        for (size_t j = i + 1; j < cast.size(); ++j) {
            SCOPED_TRACE(cast[i].name + " / " + cast[j].name);
            EXPECT_GT(distance(cast[i].skin, cast[j].skin), 0.04);
            EXPECT_GT(distance(cast[i].hair, cast[j].hair), 0.15);
            EXPECT_GT(distance(cast[i].iris, cast[j].iris), 0.15);
        }
    }
    EXPECT_EQ(styles.size(), 4u);
    EXPECT_EQ(names, (std::set<std::string>{"Lucy", "Sophie", "Angela", "Vivian"}));
    EXPECT_EQ(heroine(0).name, "Lucy"); // out of range falls back to the first
}

TEST(Character, StreetSkeletonSetupPoseIsTheFigure) {
    for (const Heroine& h : heroines()) {
        SCOPED_TRACE(h.name);
        std::string folder = "games/skeleton/" + (h.name == "Vivian" ? std::string("Vivan") : h.name) + "/";
        const int w = int(figure::width), hgt = int(figure::height) + 10;
        Canvas posed = content::previewSkeleton(contenttest::generatedRoot(), folder + h.name + ".json",
                                                folder + h.name + ".atlas", h.name, "", 0, w, hgt);
        ASSERT_EQ(posed.width(), w);
        Canvas drawn(w, hgt);
        drawFigure(drawn.cr(), h);
        cairo_surface_flush(posed.surface());
        cairo_surface_flush(drawn.surface());
        const unsigned char* a = cairo_image_surface_get_data(posed.surface());
        const unsigned char* b = cairo_image_surface_get_data(drawn.surface());
        size_t n = size_t(cairo_image_surface_get_stride(drawn.surface())) * size_t(hgt);
        double diff = 0, ink = 0;
        for (size_t i = 0; i < n; ++i) {
            diff += std::abs(int(a[i]) - int(b[i]));
            ink += b[i];
        }
        // Parts overlap where they were drawn over each other, so allow a small difference.
        EXPECT_GT(ink, 0);
        EXPECT_LT(diff / ink, 0.03) << "the skeleton does not put the parts where the figure has them";
    }
}

} // namespace
