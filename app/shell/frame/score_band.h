#pragma once

#include "texts/ui_texts.h"

namespace kelbrin {

// The text of a score's band: optimal, great, good, suboptimal, critical.
inline QString scoreStatusLabel(int score)
{
    if (score >= 100)
        return translate("score_optimal");
    if (score >= 90)
        return translate("score_great");
    if (score >= 70)
        return translate("score_good");
    if (score >= 40)
        return translate("score_suboptimal");
    return translate("score_critical");
}

} // namespace kelbrin
