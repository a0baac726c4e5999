#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace win16 {

// Replaces the file at a DOS path with data in one step: readers see the old file or the new
// one, never a part. 0 or a DOS error code.
int WriteFileAtomic(const std::string& dos, std::string_view data);
// The same, the new file bearing the packed DOS date-time stamp from the moment it appears.
int WriteFileAtomic(const std::string& dos, std::string_view data, uint32_t stamp);
// Removes the temporary files that a writer of this path killed mid-write left beside it. For
// a path that no one is writing at the time.
void RemoveAtomicWriteLeftovers(const std::string& dos);

} // namespace win16
