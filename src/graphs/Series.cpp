#include "Series.h"
