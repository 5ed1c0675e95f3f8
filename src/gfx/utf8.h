// Text is held as UTF-8; characters typed or read from old files arrive as
// Latin-1. Lengths on screen count characters, not bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One Latin-1 code (0 .. 255) as UTF-8.
std::string latin1ToUtf8(int code);
// Decodes UTF-8 into code points; a byte that is not valid UTF-8 is taken as
// a Latin-1 character of its own.
std::vector<uint32_t> utf8Decode(const std::string& s);
// One code point as UTF-8.
std::string utf8Encode(uint32_t cp);
// The number of characters.
int utf8Length(const std::string& s);
// Removes the last character (nothing when empty).
void utf8PopBack(std::string& s);
// A whole text that is not valid UTF-8 is read as Latin-1 (files written by
// older Windows programs); valid UTF-8 is returned as it is.
std::string toUtf8FromUnknown(const std::string& s);
bool isValidUtf8(const std::string& s);

// Text files as Windows writes them in "Unicode": UTF-16 with a byte-order
// mark. utf16Kind tells by the mark (0: none, 1: little-endian, 2:
// big-endian); utf16ToUtf8 decodes the bytes after the mark (a lone
// surrogate becomes U+FFFD, an odd last byte is dropped); utf8ToUtf16
// encodes with the mark.
int utf16Kind(const std::string& bytes);
std::string utf16ToUtf8(const std::string& bytes, bool bigEndian);
std::string utf8ToUtf16(const std::string& text, bool bigEndian);
