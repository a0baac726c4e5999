#pragma once

#include <string>
#include <string_view>

namespace win16 {

// Replaces the file at a DOS path with data in one step: readers see the old file or the new
// one, never a part. 0 or a DOS error code.
int WriteFileAtomic(const std::string& dos, std::string_view data);

} // namespace win16
