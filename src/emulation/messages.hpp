#pragma once
// MESSAGES, record 1: the 256-byte record of caller and line details that
// RBBS-PC doors read, written in place over the first 256 bytes of the file.
// Bytes 0 to 174 are alike in both layouts.
#include <optional>
#include <string>
#include <string_view>

#include "writer/writer.hpp"
#include "textio/record.hpp"

namespace zr {

namespace messages_record {
inline constexpr std::size_t kLength = 256;
using E = Encoding;
inline constexpr Field unused{0, 128, E::text};  // blanks
inline constexpr Field full_name{128, 31, E::text};
inline constexpr Field on_159{159, 2, E::flag};  // always "-1"
inline constexpr Field page_bell{161, 2, E::flag};
inline constexpr Field off_163{163, 2, E::flag};  // always " 0"
inline constexpr Field printer{165, 2, E::flag};
inline constexpr Field on_167{167, 2, E::flag};  // always "-1"
inline constexpr Field eight_bit{169, 2, E::flag};
inline constexpr Field rate_code{171, 2, E::text};  // two blanks for a local call
inline constexpr Field off_173{173, 2, E::flag};    // always " 0"
}  // namespace messages_record

namespace messages15 {
using E = Encoding;
inline constexpr Field blanks_175{175, 5, E::text};
inline constexpr Field graphics{180, 2, E::text};  // "02" with graphics, else "00"
inline constexpr Field sysop{182, 2, E::flag};
inline constexpr Field letter_a{184, 1, E::text};  // always "A"
inline constexpr Field screen{185, 2, E::flag};
inline constexpr Field baud_rate{187, 4, E::text};  // cut to four: "19200" is "1920"
inline constexpr Field logon_time{191, 8, E::text};  // HH:MM:00
inline constexpr Field off_199{199, 2, E::flag};     // always " 0"
inline constexpr Field zero_x{201, 2, E::text};      // always "0X"
inline constexpr Field date{203, 10, E::text};       // MM-DD-YYYY, now
inline constexpr Field time{213, 5, E::text};        // HH:MM, now
inline constexpr Field off_218{218, 2, E::flag};     // always " 0"
inline constexpr Field city{220, 24, E::text};
inline constexpr Field blanks_244{244, 2, E::text};
inline constexpr Field blanks_246{246, 6, E::text};
inline constexpr Field blanks_252{252, 4, E::text};
}  // namespace messages15

namespace messages16 {
using E = Encoding;
inline constexpr Field zero_175{175, 4, E::text};  // "   0"
inline constexpr Field zero_179{179, 1, E::text};  // "0"
inline constexpr Field graphics{180, 2, E::text};  // "02" with graphics, else "00"
inline constexpr Field sysop{182, 2, E::flag};
inline constexpr Field letter_a{184, 1, E::text};  // always "A"
inline constexpr Field screen{185, 2, E::flag};
inline constexpr Field baud_rate{187, 5, E::text};   // as stored
inline constexpr Field logon_time{192, 8, E::text};  // HH:MM:00
inline constexpr Field blanks_200{200, 4, E::text};
inline constexpr Field off_204{204, 2, E::flag};  // always " 0"
inline constexpr Field blank_206{206, 1, E::text};
inline constexpr Field letter_x{207, 1, E::text};  // always "X"
inline constexpr Field blank_208{208, 1, E::text};
inline constexpr Field zeros_209{209, 2, E::text};  // always "00"
inline constexpr Field blanks_211{211, 7, E::text};
inline constexpr Field midnight{218, 5, E::text};  // always "00:00"
inline constexpr Field off_223{223, 2, E::flag};   // always " 0"
inline constexpr Field blanks_225{225, 8, E::text};
inline constexpr Field local{233, 2, E::flag};
inline constexpr Field local_again{235, 2, E::flag};
inline constexpr Field blanks_237{237, 8, E::text};
inline constexpr Field blanks_245{245, 4, E::text};
inline constexpr Field blanks_249{249, 2, E::text};
inline constexpr Field blanks_251{251, 3, E::text};
inline constexpr Field blanks_254{254, 2, E::text};
}  // namespace messages16

// The rate code of a connect rate, compared with its trailing blanks removed
// ("2400 " from the host's speed field is "-4"); none for a rate it cannot
// encode. A local call ("0") has no code.
std::optional<std::string_view> messages_rate_code(std::string_view baud_rate);

// Record 1 in either layout, field by field, bound to what a writer is
// given. A remote rate without a code throws UndefinedBaudRate before
// anything is written.
const BoundLayout<WriterInput>& messages15_layout();
const BoundLayout<WriterInput>& messages16_layout();

}  // namespace zr
