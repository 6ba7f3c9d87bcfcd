// Placeholder: the project reader.
#include "project/CodeAnalysis.h"
void CodeAnalysis::FirstProcess(std::string) {}
