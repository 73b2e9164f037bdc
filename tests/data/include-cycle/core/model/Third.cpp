#include "Third.h"
#include "First.h"
