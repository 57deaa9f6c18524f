/*
 * Maps host errno values to DOS-style error numbers and puts a Failure into words. The wording
 * prefers the errno, which tells more cases apart, and falls back on the error number when no
 * errno was recorded.
 */
#include <cerrno>
#include <cstring>

#include "platform/errors.hpp"

namespace zr {

int dos_error_number(int os_error, bool parent_exists) {
  switch (os_error) {
    // ENOENT does not say which part is missing, so the caller must find out whether the parent
    // folder exists.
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
    // Catches each errno not listed, EISDIR and ELOOP among them.
    default: return err::path_access;
  }
}

std::string failure_reason(const Failure& f) {
  switch (f.os_error()) {
    // No errno: leaves this switch for the one on the error number below.
    case 0: break;
    // The errno is the same for both; the number chosen earlier tells a missing folder from a
    // missing file.
    case ENOENT: return f.error_number() == err::path_not_found ? "no such folder" : "no such file";
    case ENOTDIR: return "a part of the path is a file, not a folder";
    case EISDIR: return "it is a folder, not a file";
    case EACCES:
    case EPERM: return "permission denied";
    case EROFS: return "the file system is read-only";
    case ETXTBSY: return "the file is busy";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return "the disk is full";
    case EFBIG: return "the file is too large";
    case EMFILE:
    case ENFILE: return "too many open files";
    case EIO: return "device input/output error";
    case ENAMETOOLONG: return "a name in the path is too long";
    case ELOOP: return "it is a link, which is not followed";
    case ENXIO:
    case ENODEV: return "no such device";
    default: {
      std::string text = std::strerror(f.os_error());
      // Lowers the first letter to match the other phrases: "Broken pipe" becomes "broken pipe".
      if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
      return text;
    }
  }
  switch (f.error_number()) {
    case err::file_not_found: return "no such file";
    case err::path_not_found: return "no such folder";
    case err::permission_denied: return "permission denied";
    case err::device_io: return "device input/output error";
    case err::disk_full: return "the disk is full";
    case err::bad_file_name: return "bad file name";
    case err::too_many_files: return "too many open files";
    case err::path_access: return "path or file access error";
    case err::past_end: return "input past the end of the file";
    case err::bad_record_number: return "bad record number";
    case err::invalid_argument: return "a value it cannot use";
    case err::overflow: return "a number too large";
    case err::out_of_memory: return "out of memory";
    // A number without a phrase is still shown, so the reason is never empty.
    default: return "error " + std::to_string(f.error_number());
  }
}

}  // namespace zr
