#include "report/run_report.hpp"

#include "numeric/number_text.hpp"
#include "report/report_rows.hpp"
#include "report/report_text.hpp"

namespace counttab::report {

std::string run_report(const RunRecord& record, numeric::Arithmetic& arithmetic) {
  // The run wrote every count to the listing, so each has a text.
  const ItemText item_text = [&](float count) {
    return std::string(
        numeric::number_item_text(arithmetic, extended::load_single(count)).value().view());
  };
  return report_text(make_report(record, item_text));
}

}  // namespace counttab::report
