/*
 * Holds one DOS error code per thread and translates host errno values into DOS codes. The two are
 * independent: DosErrorFromErrno only returns its result, so a caller that wants it kept passes it
 * to SetLastDosError.
 */
#include "win16/errors.h"

#include <cerrno>

namespace win16 {

namespace {
thread_local int lastError = 0;
}

int GetLastDosError() {
    return lastError;
}
void SetLastDosError(int error) {
    lastError = error;
}

// Several errno values share one code, so the mapping cannot be reversed: ENOSPC, EDQUOT and EFBIG
// all give 112. A value without its own case becomes 31, so a nonzero errno never reads as
// success.
int DosErrorFromErrno(int err) {
    switch (err) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
        return ERROR_ACCESS_DENIED;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ERROR_DISK_FULL;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG:
    case EILSEQ:
        return ERROR_INVALID_NAME;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case EAGAIN:
        return ERROR_LOCK_VIOLATION;
    case EIO:
        return ERROR_GEN_FAILURE;
    default:
        return ERROR_GEN_FAILURE;
    }
}

} // namespace win16
