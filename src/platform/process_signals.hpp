#pragma once

namespace counttab::platform {

// A file-size limit then shows as a short write or EFBIG, which the output
// file reports as a full disk, instead of killing the process mid-line.
void ignore_file_size_signal();

}  // namespace counttab::platform
