// library: the built-ins as data. FunctionTable holds the 155 functions (name, parameter count,
// category, description, implementation, whether it draws random numbers), ConstantTable the 65
// constants; the function families live one per file and the engine calls them through the
// table rows only.
// portable_math.h makes their results, and the engine's powers, the same on every processor:
// glibc first, MPFR where a result lies so near a 15-digit tie that glibc's last bit counts.
#pragma once

#include "library/constant_table.h"
#include "library/function_table.h"
#include "library/random_generators.h"
