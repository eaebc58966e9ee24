// The kit gallery's survey page (frostella --demo, its "survey" button): three buttons ask the gender
// and the two age questions of the player survey, each behind the parents' gate, and a line shows what
// the page was told back. Nothing of the answers leaves the device.
//
// Names for the driver: "surveyGender", "surveyAgePink", "surveyAgeGreen", "surveyForget" (forgets that
// the questions were answered), "surveyBack", and the survey layouts' own nodes ("btnGirl", "num1",
// "btnOK", "btnClose", ...). State variables: "survey_continued" (continuations run), "survey_gender" and
// "survey_age" (answered flags), "survey_ageText" (the digits typed in the open age survey).
#pragma once

#include <functional>

namespace eng {
class Node;
class Scene;
} // namespace eng

namespace host::gallery {

// A new survey page (autoreleased); `back` makes the scene its back button returns to.
eng::Scene* createSurveyPage(std::function<eng::Scene*()> back);
// A small "Survey" button (autoreleased) that opens a survey page in place of the running scene.
eng::Node* createSurveyPageButton(std::function<eng::Scene*()> back);

} // namespace host::gallery
