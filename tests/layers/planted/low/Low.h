/*
 * Declares what low offers, both to itself and to high.
 */
#pragma once

int LowValue();
