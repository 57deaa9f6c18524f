#pragma once
// Expected text files as tables of line runs: each run starts at a line
// number and names what its lines are; together the runs give every line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/harness.hpp"

namespace zr::test::emu {

struct Lines {
  int first;
  std::vector<std::string> texts;
  const char* what = "";
};

inline std::vector<std::string> times(int n, const std::string& text) { return std::vector<std::string>(n, text); }

// "0 -1 0" as three lines.
inline std::vector<std::string> words(const std::string& list) {
  std::vector<std::string> out;
  std::istringstream in(list);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Each name after a folder prefix.
inline std::vector<std::string> in_folder(const std::string& folder, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names) out.push_back(folder + n);
  return out;
}

// The whole file the runs describe; every line must be given exactly once.
inline std::string expected_file(int line_count, const std::vector<std::vector<Lines>>& tables) {
  std::vector<std::string> lines(line_count);
  std::vector<int> given(line_count, 0);
  for (const auto& table : tables) {
    for (const Lines& run : table) {
      for (std::size_t i = 0; i < run.texts.size(); ++i) {
        const int n = run.first + static_cast<int>(i);
        if (n < 1 || n > line_count) {
          ADD_FAILURE() << "line " << n << " outside the file (" << run.what << ")";
          continue;
        }
        lines[n - 1] = run.texts[i];
        ++given[n - 1];
      }
    }
  }
  std::string bytes;
  for (int n = 1; n <= line_count; ++n) {
    EXPECT_EQ(given[n - 1], 1) << "expected line " << n << " given " << given[n - 1] << " times";
    bytes += lines[n - 1] + "\r\n";
  }
  return bytes;
}

// Each run's lines compared with the file's, so a failure names the line.
inline void expect_lines(const std::vector<std::string>& file, const std::vector<Lines>& table) {
  for (const Lines& run : table) {
    for (std::size_t i = 0; i < run.texts.size(); ++i) {
      const std::size_t n = run.first + i;
      ASSERT_LE(n, file.size()) << run.what;
      EXPECT_EQ(file[n - 1], run.texts[i]) << "line " << n << ": " << run.what;
    }
  }
}

// The file is exactly the lines the runs give: line by line (so a failure
// names the line), its line count, and byte for byte.
inline void expect_file(const std::string& bytes, int line_count, const std::vector<std::vector<Lines>>& tables) {
  const auto lines = crlf_lines(bytes);
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(line_count));
  for (const auto& table : tables) expect_lines(lines, table);
  EXPECT_EQ(bytes, expected_file(line_count, tables));
}

}  // namespace zr::test::emu

// Each folder's helpers have their own namespace, so that same-named helpers
// of other folders never meet at link time.
namespace zr::test {
using namespace emu;
}  // namespace zr::test
