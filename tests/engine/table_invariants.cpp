#include "table_invariants.h"
