#include "qz/QZGatedActions.h"

#include "kx/utils/KXUtils.h"
#include "qz/QZForParent.h"
#include "qz/QZToolbar.h"

namespace {
constexpr int kGateZ = 20000;
}

QZGatedActions& QZGatedActions::instance() {
    static auto* actions = new QZGatedActions; // lives for the process: gates call back into it
    return *actions;
}

bool QZGatedActions::request(eng::Node* parent, int tag) {
    if (tag != qztag::kRate && tag != qztag::kCrossPromotion) return false;
    QZForParent::show<QZGatedActions>(parent, kGateZ, &instance(), &QZGatedActions::onPassed, tag, "");
    return true;
}

void QZGatedActions::onPassed(int tag, const char*) {
    perform(tag);
}

void QZGatedActions::perform(int tag) {
    if (tag == qztag::kRate)
        KXUtils::callaction_void(RATING_CODE, RATING_ARGUMENT);
    else if (tag == qztag::kCrossPromotion)
        KXUtils::callaction_void(CROSS_PROMOTION_CODE, "");
}
