// UTF-8 decoding for text shown on screen.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Decodes UTF-8; malformed or overlong sequences and surrogates become U+FFFD, never an error.
std::u32string decodeUtf8(std::string_view text);

} // namespace eng
