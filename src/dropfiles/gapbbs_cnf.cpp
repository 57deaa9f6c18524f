// GAPBBS.CNF, the board's configuration record for doors: one 220-byte
// record of text fields, written in place as record 1 (a longer file keeps
// its bytes after the first 220).
#include "dropfiles/gapbbs_cnf.hpp"

#include "caller/sysop_password.hpp"
#include "textio/record.hpp"

namespace zr {

namespace gapbbs_cnf {
// Passed to the layout below as the record's size and checked against the end of the last field.
inline constexpr std::size_t kLength = 220;
using E = Encoding;
// Offset, width and encoding. The fields lie end to end, so each offset is the one before plus its
// width: 0 + 16 = 16 for the password, 16 + 13 = 29 for the options. A changed width moves all the
// offsets after it.
inline constexpr Field board_name{0, 16, E::text};
inline constexpr Field sysop_password{16, 13, E::text};
inline constexpr Field options{29, 12, E::text};
inline constexpr Field answers_file{41, 8, E::text};
// "CALLERS" takes all 7 bytes, as "DOORS.DAT", "FORUM.DAT" and "PASSWORDS" take all 9 of theirs; a
// longer name needs a wider field.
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
// 194 + 26 = 220. Only the last field's end is compared, so a gap or overlap between earlier
// fields compiles.
static_assert(general_directory.offset + general_directory.width == kLength);
}  // namespace gapbbs_cnf

namespace {

namespace f = gapbbs_cnf;
using In = WriterInput;
using V = FieldValue;

// Bound to the writer's input rather than to the caller record alone, because the password is
// worked out from the run's settings. The nullptr in that row fills the place of a reading
// function so that the secret mark can follow it. Both directories get the same output folder
// line, and the twelve letters of the options fill their 12 bytes exactly.
const BoundField<In> kFields[] = {
    {"board name", f::board_name, [](const In& in) -> V { return in.caller.config.board_name; }},
    {"sysop password", f::sysop_password,
     [](const In& in) -> V { return sysop_password(in.settings, kSysopPasswordEight); }, nullptr, kSecret},
    {"options", f::options, [](const In&) -> V { return "nnnnnnnnnnnn"; }},
    {"answers file", f::answers_file, [](const In&) -> V { return "ANSWERS"; }},
    {"callers file", f::callers_file, [](const In&) -> V { return "CALLERS"; }},
    {"doors file", f::doors_file, [](const In&) -> V { return "DOORS.DAT"; }},
    {"forum file", f::forum_file, [](const In&) -> V { return "FORUM.DAT"; }},
    {"news file", f::news_file, [](const In&) -> V { return "NEWS"; }},
    {"exit file", f::exit_file, [](const In&) -> V { return "EXITN"; }},
    {"passwords file", f::passwords_file, [](const In&) -> V { return "PASSWORDS"; }},
    {"file security", f::file_security, [](const In&) -> V { return "FSEC"; }},
    {"messages file", f::messages_file, [](const In&) -> V { return "MSGS"; }},
    {"new-user file", f::new_user_file, [](const In&) -> V { return "NEWUSER"; }},
    {"answer file", f::answer_file, [](const In&) -> V { return "ANSWER"; }},
    {"remote file", f::remote_file, [](const In&) -> V { return "REMOTE"; }},
    {"unwanted names", f::unwanted_names, [](const In&) -> V { return "TCAN"; }},
    {"users file", f::users_file, [](const In&) -> V { return "USERS"; }},
    {"welcome file", f::welcome_file, [](const In&) -> V { return "WELCOME"; }},
    {"main directory", f::main_directory, [](const In& in) -> V { return output_folder_line(in); }},
    {"general directory", f::general_directory, [](const In& in) -> V { return output_folder_line(in); }},
};

// Stands below the rows because objects of one file are initialised in the order they are written.
const BoundLayout<In> kLayout{"GAPBBS.CNF", f::kLength, kFields};

}  // namespace

// A reference to the one object of this file, valid until the program ends; the caller doesn't own
// it.
const BoundLayout<WriterInput>& gapbbs_cnf_layout() { return kLayout; }


}  // namespace zr
