// GAPBBS.CNF, the board's configuration record for doors: one 220-byte
// record of text fields, written in place as record 1 (a longer file keeps
// its bytes after the first 220).
#include "dropfiles/gapbbs_cnf.hpp"

#include "doortypes/sysop_password.hpp"
#include "textio/record.hpp"

namespace zr {

namespace gapbbs_cnf {
inline constexpr std::size_t kLength = 220;
using E = Encoding;
inline constexpr Field board_name{0, 16, E::text};
inline constexpr Field sysop_password{16, 13, E::text};
inline constexpr Field options{29, 12, E::text};
inline constexpr Field answers_file{41, 8, E::text};
inline constexpr Field callers_file{49, 7, E::text};
inline constexpr Field doors_file{56, 9, E::text};
inline constexpr Field forum_file{65, 9, E::text};
inline constexpr Field news_file{74, 8, E::text};
inline constexpr Field exit_file{82, 8, E::text};
inline constexpr Field passwords_file{90, 9, E::text};
inline constexpr Field file_security{99, 9, E::text};
inline constexpr Field messages_file{108, 9, E::text};
inline constexpr Field new_user_file{117, 8, E::text};
inline constexpr Field answer_file{125, 8, E::text};
inline constexpr Field remote_file{133, 9, E::text};
inline constexpr Field unwanted_names{142, 9, E::text};
inline constexpr Field users_file{151, 9, E::text};
inline constexpr Field welcome_file{160, 8, E::text};
inline constexpr Field main_directory{168, 26, E::text};
inline constexpr Field general_directory{194, 26, E::text};
static_assert(general_directory.offset + general_directory.width == kLength);
}  // namespace gapbbs_cnf

Output build_gapbbs_cnf(const WriterInput& in) {
  namespace f = gapbbs_cnf;
  Record r(f::kLength);
  r.put_text(f::board_name, in.caller.config.board_name);
  r.put_text(f::sysop_password, sysop_password(in.settings, kSysopPasswordEight));
  r.put_text(f::options, "nnnnnnnnnnnn");
  r.put_text(f::answers_file, "ANSWERS");
  r.put_text(f::callers_file, "CALLERS");
  r.put_text(f::doors_file, "DOORS.DAT");
  r.put_text(f::forum_file, "FORUM.DAT");
  r.put_text(f::news_file, "NEWS");
  r.put_text(f::exit_file, "EXITN");
  r.put_text(f::passwords_file, "PASSWORDS");
  r.put_text(f::file_security, "FSEC");
  r.put_text(f::messages_file, "MSGS");
  r.put_text(f::new_user_file, "NEWUSER");
  r.put_text(f::answer_file, "ANSWER");
  r.put_text(f::remote_file, "REMOTE");
  r.put_text(f::unwanted_names, "TCAN");
  r.put_text(f::users_file, "USERS");
  r.put_text(f::welcome_file, "WELCOME");
  r.put_text(f::main_directory, in.output_path);
  r.put_text(f::general_directory, in.output_path);
  return Output::record(0, r.bytes());
}

}  // namespace zr
