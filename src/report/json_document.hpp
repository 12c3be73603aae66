#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "report/crystal_table.hpp"
#include "report/json_writer.hpp"
#include "report/run_record.hpp"

namespace counttab::report {

// The run as one JSON document, "\n" at its end: the program's version, the
// values as typed and as stored, the lines of P1 with their items, the
// report's rows and, given crystal rows, the crystal table's; the texts of
// --report and --crystals are drawn from the same rows. The manual names
// every field. `record` is that of a complete run.
std::string json_document(const RunRecord& record,
                          std::optional<std::span<const RankedRow>> crystals = std::nullopt);
// The same document as the next value `json` writes, inside a larger one.
void write_json_document(JsonWriter& json, const RunRecord& record,
                         std::optional<std::span<const RankedRow>> crystals);
// A fault as members of the object `json` is writing: `number`, `position`
// and `message`, the failure message as the program shows it.
void write_fault_members(JsonWriter& json, std::uint16_t number, numeric::ProgramPosition position,
                         std::string_view message);

}  // namespace counttab::report
