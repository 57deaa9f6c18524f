/*
 * Gathers drop file descriptions defined in their own files into one fixed table of pointers.
 * Callers either walk the whole table through a span or search it by output kind; both routes hand
 * out the same static objects, so the caller owns and frees nothing.
 */
#include "dropfiles/text_formats.hpp"

#include "dropfiles/bbsdev_drp.hpp"
#include "dropfiles/bbsinfo_oo.hpp"
#include "dropfiles/callinfo_bbs.hpp"
#include "dropfiles/chain_txt.hpp"
#include "dropfiles/curruser_bbs.hpp"
#include "dropfiles/door32_sys.hpp"
#include "dropfiles/door_sys.hpp"
#include "dropfiles/doorfile_sr.hpp"
#include "dropfiles/dorinfo_def.hpp"
#include "dropfiles/info_bbs.hpp"
#include "dropfiles/opendoor_sys.hpp"
#include "dropfiles/sfdoors_dat.hpp"
#include "dropfiles/tribbs_sys.hpp"
#include "dropfiles/userinfo_txt.hpp"

namespace zr {

namespace {

// Holds addresses only, so filling the table does not depend on the other files' objects being
// constructed first.
const TextFormat* const kFormats[] = {
    &kBbsdevDrpFormat,      &kBbsinfoOoFormat,      &kCallinfoGenFormat,    &kCallinfoWc113Format,  &kCallinfoWc2Format,
    &kChainTxtFormat,       &kCurruserBbsFormat,    &kDoorSysFormat,        &kDoor32SysFormat,      &kDoorfileSrFormat,
    &kDorinfo1DefFormat,    &kDorinfoDefFormat,     &kInfoBbsFormat,        &kOpendoorSysFormat,    &kSfdoorsDatFormat,
    &kTribbsSysFormat,      &kUserinfoTxtFormat,
};

}  // namespace

std::span<const TextFormat* const> text_formats() { return kFormats; }

const TextFormat* find_text_format(std::string_view kind) {
  for (const TextFormat* f : kFormats) {
    // A linear scan: the first entry that matches wins.
    if (f->kind == kind) return f;
  }
  return nullptr;
}

}  // namespace zr
