// The review sheet of the generated pictures (zarvogen OUTDIR --sheet FILE).
#pragma once
#include <filesystem>

namespace gen {

// Writes a PNG contact sheet of every picture made by the last genPictures.
void writePictureSheet(const std::filesystem::path& pngFile);

}  // namespace gen
