#include "console/stream_session.hpp"

#include "platform/descriptors.hpp"

namespace counttab::console {

StreamSession::StreamSession()
    : code_page_(output_.code_page()),
      console_(output_, code_page_,
               {.width = output_.width().value_or(StreamConsole::kDefaultWidth)}),
      keys_(platform::kStandardInput) {}

}  // namespace counttab::console
