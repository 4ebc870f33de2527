// Replaced by what a test plants.
