#include "../assetgen.h"

int GenerateSounds(const std::string&) { return 0; }
