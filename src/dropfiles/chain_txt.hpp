#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// CHAIN.TXT: 30 text lines. For a local caller it sets the caller record's
// rate to "KB"; writers later in the run see that.
Output build_chain_txt(WriterInput& in);

}  // namespace zr
