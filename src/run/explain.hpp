#pragma once
// zr --explain FILE [KIND] [--record N]: what a file that zr reads or writes
// says, line by line or field by field, through the same description its
// writer and reader walk; then what is wrong with it, or what door kits
// trip over.
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"
#include "textio/remarks.hpp"

namespace zr {

// `args` are the words after --explain. Exit code 0 for a sound file in the
// full layout zr writes, 1 for a file with findings or one that cannot be
// read (its sysop's line then goes to os.errors).
int run_explain(Platform& os, Console& out, const std::vector<std::string>& args);


}  // namespace zr
