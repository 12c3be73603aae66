/*
 * Builds the expected data for the listing example: the thirteen typed values, the fourteen P1
 * lines, joined listings of the first lines, a listing for a zero crystal, and the split of each
 * line into the write requests a run makes, with their position numbers. Every line comes from
 * db_line, which puts its items between kPrefix and the CR LF of kLineEnd. example_writes takes
 * those lines apart again by cutting off the same two ends, so the three must stay in step.
 */
#include "listing_example.hpp"

#include <string_view>

namespace counttab::testing {
namespace {

constexpr std::string_view kPrefix = "         db     ";
constexpr std::string_view kLineEnd = "\r\n";

// The items go in exactly as given, so the blanks around the numbers belong to the caller's text;
// " 3 , 232 " becomes the prefix, " 3 , 232 ", then CR LF.
std::string db_line(std::string_view items) {
  std::string line(kPrefix);
  line += items;
  line += kLineEnd;
  return line;
}

}  // namespace

std::vector<std::string> example_values() {
  return {"12000000", "1000", "2000", "3000", "4000", "500", "1000",
          "100",      "150",  "200",  "300",  "50",   "100"};
}

std::vector<std::string> example_lines() {
  std::vector<std::string> lines;
  // Seven lines for each band pass: five number lines, a marker line starting with -1, then the
  // end mark. The marker of the second pass ends in 3 where the first ends in 1.
  for (const char* numbers :
       {" 3 , 232 ", " 1 , 244 ", " 1 , 77 ", " 0 , 250 ", " 59 , 28 ", "-1 , 1 ", "0,0,0,0",
        " 39 , 16 ", " 26 , 11 ", " 19 , 136 ", " 13 , 5 ", " 622 , 309 ", "-1 , 3 ", "0,0,0,0"}) {
    lines.push_back(db_line(numbers));
  }
  return lines;
}

std::string example_listing(std::size_t count) {
  std::string listing;
  const auto lines = example_lines();
  // lines.at throws std::out_of_range for a count above 14, so a test that asks for too many lines
  // fails loudly; a count of 0 gives an empty string.
  for (std::size_t i = 0; i < count; ++i) listing += lines.at(i);
  return listing;
}

std::string zero_crystal_listing() {
  std::string listing;
  // Each pass has the same shape as in example_lines: four " 0 , 0 " lines, one "-3 ,-3 " line,
  // the pass's marker and the end mark. That makes 14 lines in all.
  for (const char* marker : {"-1 , 1 ", "-1 , 3 "}) {
    for (int split = 0; split < 4; ++split) listing += db_line(" 0 , 0 ");
    listing += db_line("-3 ,-3 ");
    listing += db_line(marker);
    listing += db_line("0,0,0,0");
  }
  return listing;
}

// Lines of two numbers are five requests: prefix, number, ",", number, line
// end; the end mark line is three: prefix, "0,0,0,0", line end.
std::vector<std::string> example_writes() {
  // Twelve two-number lines make 60 requests and the two end marks make 6, which gives the 66 the
  // header promises.
  std::vector<std::string> writes;
  for (const std::string& line : example_lines()) {
    // Cuts kPrefix off the front and the two bytes of kLineEnd off the back. The line for " 1 ,
    // 244 " leaves " 1 , 244 ", which splits at its only comma into " 1 " and " 244 ".
    const std::string items = line.substr(kPrefix.size(), line.size() - kPrefix.size() - 2);
    writes.emplace_back(kPrefix);
    if (items == "0,0,0,0") {
      writes.push_back(items);
    } else {
      const std::size_t comma = items.find(',');
      writes.push_back(items.substr(0, comma));
      writes.push_back(",");
      writes.push_back(items.substr(comma + 1));
    }
    writes.emplace_back(kLineEnd);
  }
  return writes;
}

std::vector<std::uint32_t> example_write_positions() {
  const std::vector<std::uint32_t> band = {381,  388,  395,  402,  404,  539,  546,  553,  560,
                                           562,  697,  704,  711,  718,  720,  855,  862,  869,
                                           876,  878,  1083, 1090, 1097, 1104, 1106, 1121, 1128,
                                           1135, 1142, 1144, 1159, 1166, 1168};
  // Both band passes write at the same positions, so the 33 positions of one pass are listed
  // twice. The 33 are six lines of five writes (the marker line among them) plus three for the end
  // mark.
  std::vector<std::uint32_t> positions = band;
  positions.insert(positions.end(), band.begin(), band.end());
  return positions;
}

}  // namespace counttab::testing
