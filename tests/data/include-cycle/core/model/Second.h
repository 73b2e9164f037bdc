#pragma once
#include "core/model/Third.h"
