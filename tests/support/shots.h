// For the tests that check what a screen draws: counting the pixels two
// pictures differ in, and the folder in the temporary folder where the
// pictures for a look are left.
#pragma once
#include <filesystem>
#include <string>

#include "gfx/surface.h"

// The number of pixels in which a and b (of the same size) differ.
int differing(const Surface& a, const Surface& b);

// The folder `name` in the temporary folder, made if it is not there.
std::filesystem::path shotdir(const std::string& name);
