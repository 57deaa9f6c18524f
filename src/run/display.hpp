#pragma once
// The fixed pictures of the console: banner, closing line, usage screen.
#include <string>
#include <string_view>

#include "platform/console.hpp"

namespace zr {

// A text centred in a width, blank-filled on both sides.
std::string centred(std::string_view text, std::size_t width);

void show_banner(Console& console);
void show_closing(Console& console);
void show_usage(Console& console);

}  // namespace zr
