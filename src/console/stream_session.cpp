/*
 * Output collects in the dialogue buffer, which the key source flushes; the width is standard
 * output's when it gives one, else the default.
 */
#include "console/stream_session.hpp"

#include "console/numeric_entry.hpp"
#include "platform/descriptors.hpp"

namespace counttab::console {

StreamSession::StreamSession()
    : dialogue_(output_),
      code_page_(output_.code_page()),
      console_(dialogue_, code_page_,
               {.width = output_.width().value_or(StreamConsole::kDefaultWidth)}),
      keys_(platform::kStandardInput, kMaxEntryLength, {}, [this] { dialogue_.flush(); }) {}

bool StreamSession::tells_faults_on_error_stream() const {
  return !platform::same_file(platform::kStandardOutput, platform::kStandardError);
}

}  // namespace counttab::console
