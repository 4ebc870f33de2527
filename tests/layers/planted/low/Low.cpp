/*
 * Supplies the constant on which the layer above builds its value.
 */
#include "low/Low.h"

int LowValue() { return 1; }
