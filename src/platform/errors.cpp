#include <cerrno>

#include "platform/failure.hpp"

namespace zr {

int dos_error_number(int os_error, bool parent_exists) {
  switch (os_error) {
    case ENOENT: return parent_exists ? err::file_not_found : err::path_not_found;
    case ENOTDIR: return err::path_not_found;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return err::permission_denied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return err::disk_full;
    case EMFILE:
    case ENFILE: return err::too_many_files;
    case EIO: return err::device_io;
    case ENAMETOOLONG:
    case EILSEQ: return err::bad_file_name;
    case EBADF: return err::bad_file_handle;
    case ENOMEM: return err::out_of_memory;
    default: return err::path_access;
  }
}

}  // namespace zr
