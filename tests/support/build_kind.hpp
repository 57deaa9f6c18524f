#pragma once
// One output kind's file built as the dispatch builds it, found by its name.
#include <stdexcept>
#include <string>
#include <string_view>

#include "doortypes/catalogue.hpp"

namespace zr::test {

// What the catalogue's row of `kind` writes for `in`.
inline Output build_kind(std::string_view kind, const WriterInput& in) {
  const FileKind* k = find_kind(kind);
  if (k == nullptr) throw std::logic_error("no output kind " + std::string(kind));
  return build_file(*k, in);
}

}  // namespace zr::test
