// The return-to-ground prompt: the question over the field, then the trip to the surface.
#include "screens/return_prompt.h"

#include "field/field_state.h"
#include "field/player.h"
#include "field/scripts.h"
#include "screens/question.h"

namespace {

constexpr const char* kReturnQuestion = "ここから地上に戻れます。地上に戻りますか？";

}  // namespace

void ReturnPrompt(int direct) {
    eventType = kEventNone;
    // Whatever the answer, the button that gave it must not also jump or fire in the field.
    LatchButtons();
    if (!direct && AskQuestion(kReturnQuestion, kFieldQuestion) != kAnswerYes) return;
    RunMoveScript(kMoveToSurface);
}
