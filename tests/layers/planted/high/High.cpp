/*
 * Calls down into the low layer and adds one, giving 2.
 */
#include "high/High.h"

#include "low/Low.h"

int HighValue() { return LowValue() + 1; }
