#pragma once
// Every text drop file's description, found by its output kind.
#include <span>
#include <string_view>

#include "dropfiles/text_format.hpp"

namespace zr {

// In the order of their output kinds.
std::span<const TextFormat* const> text_formats();

// The description whose kind equals `kind`, or none.
const TextFormat* find_text_format(std::string_view kind);

}  // namespace zr
