/*
 * Declares the function that code planted in low tries to reach.
 */
#pragma once

int HighValue();
