#include "terminal/byte_sink.hpp"

#include "platform/descriptors.hpp"

namespace counttab::terminal {

void FdSink::write_bytes(std::string_view bytes) {
  platform::write_all(fd_, bytes);
}

}  // namespace counttab::terminal
