#include "../assetgen.h"

int GeneratePictures(const std::string&) { return 0; }
int WriteContactSheets(const std::string&, const std::string&) { return 0; }
