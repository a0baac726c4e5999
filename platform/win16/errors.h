#pragma once

// DOS error codes, as the layer's calls return them (0 is success).
namespace win16 {

constexpr int ERROR_SUCCESS = 0;
constexpr int ERROR_INVALID_FUNCTION = 1;
constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int ERROR_PATH_NOT_FOUND = 3;
constexpr int ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr int ERROR_ACCESS_DENIED = 5;
constexpr int ERROR_INVALID_HANDLE = 6;
constexpr int ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr int ERROR_INVALID_ACCESS = 12;
constexpr int ERROR_INVALID_DATA = 13;
constexpr int ERROR_INVALID_DRIVE = 15;
constexpr int ERROR_CURRENT_DIRECTORY = 16;
constexpr int ERROR_NOT_SAME_DEVICE = 17;
constexpr int ERROR_NO_MORE_FILES = 18;
constexpr int ERROR_WRITE_PROTECT = 19;
constexpr int ERROR_READ_FAULT = 30;
constexpr int ERROR_WRITE_FAULT = 29;
constexpr int ERROR_GEN_FAILURE = 31;
constexpr int ERROR_SHARING_VIOLATION = 32;
constexpr int ERROR_LOCK_VIOLATION = 33;
constexpr int ERROR_HANDLE_EOF = 38;
constexpr int ERROR_FILE_EXISTS = 80;
constexpr int ERROR_INVALID_PARAMETER = 87;
constexpr int ERROR_DISK_FULL = 112;
constexpr int ERROR_INVALID_NAME = 123;
constexpr int ERROR_DIR_NOT_EMPTY = 145;

// The error of the last failing call of this layer on this thread (0 after a call that
// succeeded); for calls whose Windows form returns only a flag or a length.
int GetLastDosError();
void SetLastDosError(int error);

// Maps a host errno value to the nearest DOS error code.
int DosErrorFromErrno(int err);

} // namespace win16
