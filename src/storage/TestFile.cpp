#include "TestFile.h"
