#include "console/web/page_session.hpp"

#include "console/numeric_entry.hpp"
#include "console/screen_console.hpp"
#include "platform/descriptors.hpp"
#include "terminal/stream_keys.hpp"
#include "terminal/web/page_keys.hpp"
#include "terminal/web/page_screen.hpp"

namespace counttab::console {
namespace {

class PageSession final : public ConsoleSession {
 public:
  explicit PageSession(std::unique_ptr<terminal::KeySource> keys)
      : console_(screen_), keys_(std::move(keys)) {}

  Console& console() override { return console_; }
  terminal::KeySource& keys() override { return *keys_; }
  // The page's screen stays as the run left it.
  void give_back() override {}

 private:
  terminal::PageScreen screen_;
  ScreenConsole console_;
  std::unique_ptr<terminal::KeySource> keys_;
};

}  // namespace

std::unique_ptr<ConsoleSession> open_page_session(std::optional<std::string> values) {
  if (values) {
    // The page has no standard input: the values stand for all of it.
    return std::make_unique<PageSession>(std::make_unique<terminal::StreamKeys>(
        platform::kStandardInput, kMaxEntryLength, std::move(*values)));
  }
  return std::make_unique<PageSession>(std::make_unique<terminal::PageKeys>());
}

}  // namespace counttab::console
