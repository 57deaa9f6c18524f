#pragma once
#include "writer/writer.hpp"

namespace zr {

struct TextFormat;

// CHAIN.TXT: 30 text lines; a local caller's rate is written "KB".
extern const TextFormat kChainTxtFormat;

// What CHAIN.TXT leaves for the writers after it: a local caller's rate
// reads "KB" from then on.
void leave_chain_txt_rate(CallerRecord& caller);

}  // namespace zr
