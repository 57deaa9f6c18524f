#pragma once
// zr --explain FILE [KIND] [--record N]: what a file that zr reads or writes
// says, line by line or field by field, through the same description its
// writer and reader walk; then what is wrong with it, or what door kits
// trip over.
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"

namespace zr {

// `args` are the words after --explain. Exit code 0 for a sound file in the
// full layout zr writes, 1 for a file with findings or one that cannot be
// read (its sysop's line then goes to os.errors).
int run_explain(Platform& os, Console& out, const std::vector<std::string>& args);

// A value of a file as the sysop's commands show it: between double quotes,
// so that blanks at its ends can be seen. The console shows its control
// bytes as \xNN (a file's bytes never reach the terminal as commands).
std::string visible(std::string_view value);

// What ZR.DAT's eight lines (as read) hold that a run would trip on: a
// finding, or a note of what is odd but harmless.
struct ZrDatRemark {
  bool finding;
  std::string text;
};
std::vector<ZrDatRemark> zr_dat_remarks(const std::vector<std::string>& lines);

}  // namespace zr
