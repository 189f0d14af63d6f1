#include "screens/question.h"

// Until the windows are drawn, every question is answered no and every notice closes at once.
int YesNoQuestion(const char*) { return kAnswerNo; }
int ShowNotice(const char*) { return kAnswerYes; }
