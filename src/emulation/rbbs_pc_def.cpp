// RBBS-PC.DEF, 15.1 and 16.1: ten lines in the comma-separated style. Every
// file and folder inside stays on C:, whatever the output path.
#include "emulation/rbbs_pc_def.hpp"

#include <vector>

#include "textio/csv.hpp"

namespace zr {

namespace {

using T = CsvText;

// `n` items of the same value in a row.
struct Times {
  // Goes straight to the count of `insert`, so it must not be negative; 0 adds nothing.
  int n;
  CsvItem item;
};

// The two overloads let `line` take single items and runs in one argument list: the type of each
// argument decides whether it adds one item or `n` copies.
void add(std::vector<CsvItem>& items, CsvItem item) { items.push_back(std::move(item)); }
void add(std::vector<CsvItem>& items, const Times& run) { items.insert(items.end(), run.n, run.item); }

// Builds one line from its arguments. The fold over the comma operator runs strictly left to
// right, so the items keep the order of the arguments. Runs are spread out before the line is
// made: `line(Times{17, 5}, T{""}, 180)` gives 17 + 1 + 1 = 19 items.
template <class... Items>
std::string line(const Items&... items) {
  std::vector<CsvItem> all;
  (add(all, items), ...);
  return csv_line(all);
}

enum class Layout { v15, v16 };

// The only line whose items differ between the layouts. 22 items are common to both; 15.1 then
// adds the conference file and seven fixed items, 22 + 1 + 7 = 30, and 16.1 puts a sixth menu
// before them, making 31.
std::string line1(const ZrConfig& z, Layout layout) {
  const bool v16 = layout == Layout::v16;
  std::vector<CsvItem> items = {
      T{"CC"}, T{"RBBS-PC"}, T{"CPC15"},          // 1-3
      T{z.sysop_first_name}, T{z.sysop_last_name},  // 4-5 sysop's first and last name
      1, 800, 2200, 72, 1, 1,                       // 6-11
      T{"99"},                                      // 12
      0, 6, 0, 0, 0,                                // 13-17
      T{"C:MENU1"}, T{"C:MENU2"}, T{"C:MENU3"}, T{"C:MENU4"}, T{"C:MENU5"},  // 18-22 menu files
  };
  // Must come before the conference file is added: a reader of this format finds items by
  // position, so the extra menu moves everything after it up by one.
  if (v16) items.push_back(T{"C:MENU6"});                         // 23 sixth menu, 16.1 only
  items.push_back(T{v16 ? "C:CONFENCE" : "C:CONFERENCE"});        // conference file (15.1: 23, 16.1: 24)
  items.insert(items.end(), {0, -1, 0, 23, 19, -1, T{"C:"}});     // 15.1: 24-30, 16.1: 25-31
  return csv_line(items);
}

// The ten lines, each with its label; a line `from_zr_dat` carries values of
// ZR.DAT, every other is the same in every file of its layout.
struct RbbsLine {
  std::string_view label;
  // Must be true for a line whose `text` reads `z`. `rbbs_lines` calls `text` with an empty
  // ZrConfig, and a false here would list those empty values as the line's fixed text.
  bool from_zr_dat;
  // A plain function pointer, so the lambdas in the table cannot capture; whatever they need has
  // to come through the two arguments.
  std::string (*text)(const ZrConfig& z, Layout layout);
};

// The order of the rows is the order of the lines in the file, and a row's position gives its line
// number in `rbbs_lines`. The numbers at the ends of the rows count items after the runs are
// spread out.
const RbbsLine kLines[] = {
    {"sysop and menu files", true, line1},  // 30 or 31 items
    {"message, user and modem files", false,
     [](const ZrConfig&, Layout) {
       return line(T{"C:MESSAGES"}, T{"C:MESSAGES.BAK"}, T{"C:CALLERS"}, T{"C:COMMENTS"},  // 1-4
                   T{"C:USERS"}, T{"C:WELCOME"}, T{"C:NEWUSER"}, T{"DIR"},              // 5-8
                   T{""}, -1, T{"ATM0Q1S2=255S10=30E0S0=0Q0X1"}, T{""},                  // 9-12 modem setup
                   2, 15, 1, 1, T{"C:RBBS.BAT"}, T{"C:RCTTY.BAT"});                      // 13-18
     }},
    {"help and bulletin files", false,
     [](const ZrConfig&, Layout) {
       return line(T{"NO"}, T{""},                                      // 1-2
                   T{"HELP03"}, T{"HELP04"}, T{"HELP07"}, T{"HELP09"},  // 3-6
                   T{"C:BULLET"}, T{"C:BULLET"}, T{"C:"},               // 7-9 bulletins
                   -1, -1, 10, 0, 0, 0, 16, 2, T{"C:TRASHCAN"});        // 10-18
     }},
    {"security levels and files", false,
     [](const ZrConfig&, Layout) {
       // Items 1-6 come first, then the 5 is item 7, the run of seven tens is 8-14, the password
       // file is 15 and the last five numbers are 16-20.
       return line(0, 5, 10, T{"C:FILESEC"}, 10, T{"RBBS-PC"},  // 1-6
                   5, Times{7, 10}, T{"C:PASSWRDS"}, 3, 5, 10, 8, 0);  // 7-20
     }},
    {"security levels of the commands", false,
     [](const ZrConfig&, Layout) { return line(Times{17, 5}, T{""}, 180); }},  // 19 items
    {"security levels and board name", true,
     [](const ZrConfig& z, Layout) {
       // The run of eighteen fives fills items 3-20 and five more numbers reach 25, which puts the
       // board name at 26. Changing the length of the run would move the name.
       return line(5, 0, Times{18, 5}, 0, 5, 0, 0, 0,                 // 1-25
                   T{z.board_name}, 0, 0, T{"  "}, T{"1200"});        // 26 board name, 27-30
     }},
    {"file areas", false,
     [](const ZrConfig&, Layout) {
       return line(0, T{"C:"}, 5, 0, T{"UC "}, T{"C:DIR.CAT"},               // 1-6
                   0, 40, -1, -1, -1,                                        // 7-11
                   T{"C:"}, T{"HLP"}, T{"ABCDEFGHIJKLMNOPQ"}, T{"PLOVERT"},  // 12-15
                   T{"QUIBBLEWORN"}, T{"H?QX"}, T{"1234567"});               // 16-18
     }},
    {"menus, names and limits", false,
     [](const ZrConfig&, Layout) {
       return line(T{"C:"}, T{""}, T{"C:MENUA"}, T{""}, -1, 0, T{"NAME"}, 1, 31, T{""},  // 1-10
                   0, 0, 0, 0, 0, 60, 365, Times{8, 0}, T{""},                           // 11-26
                   -1, -1, 0, 0, 0, 0, 10, 0);                                           // 27-34
     }},
    {"upload catalogue and modem commands", false,
     [](const ZrConfig&, Layout) {
       return line(-1, 5, 3, 0, 0, 128, 0, -1, Times{5, T{""}},  // 1-13
                   T{"C:"}, T{"UPCAT"}, Times{2, T{""}},         // 14-17 upload catalogue
                   10, 2, 1, -1, 0, 0, 0, 0, T{"C:"}, 0, -1, -1, 0,  // 18-30
                   T{"ATZ"}, T{"ATS1?"});                        // 31-32 modem commands
     }},
    {"modem commands and result codes", false,
     [](const ZrConfig&, Layout) {
       return line(T{"ATQ0X1V1A"}, T{"ATQ1E1H1M0"}, T{"C:"},  // 1-3
                   0, 0, 1016, 1017, 1019, 1020, 1021, 1022);  // 4-11, no 1018
     }},
};

// Joins the lines with nothing between them, since each `text` already ends in its own CR LF.
std::string rbbs_pc_def(const WriterInput& in, Layout layout) {
  std::string f;
  for (const RbbsLine& l : kLines) f += l.text(in.caller.config, layout);
  return f;
}

// Describes the file without a caller, for a listing of the template: the same rows as the written
// file, so the two cannot drift apart.
std::vector<TemplateLine> rbbs_lines(Layout layout) {
  std::vector<TemplateLine> lines;
  for (const RbbsLine& l : kLines) {
    // An empty configuration will do: fixed lines ignore it, and for the others just the label and
    // the number of items are kept.
    std::string text = l.text(ZrConfig{}, layout);
    text.resize(text.size() - 2);  // the CR LF
    // Counted before the next statement, which may move `text` away.
    const std::size_t items = csv_items(text);
    // The size is read before the new line is added, so the numbers run from 1 to 10.
    lines.push_back({static_cast<int>(lines.size()) + 1, l.label,
                     l.from_zr_dat ? std::nullopt : std::optional<std::string>(std::move(text)), items});
  }
  return lines;
}

}  // namespace

// Each layout pairs the listing with the writer, both bound to the same `Layout` value.
const TemplateLayout kRbbsPcDef15Layout{[] { return rbbs_lines(Layout::v15); },
                                        [](const WriterInput& in) { return rbbs_pc_def(in, Layout::v15); }};
const TemplateLayout kRbbsPcDef16Layout{[] { return rbbs_lines(Layout::v16); },
                                        [](const WriterInput& in) { return rbbs_pc_def(in, Layout::v16); }};

}  // namespace zr
