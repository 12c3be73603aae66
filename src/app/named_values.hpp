#pragma once

namespace counttab::app {

// The six values one band pass asks, in the order asked.
struct BandValues {
  float low_lo_hz = 0.0F;
  float low_hi_hz = 0.0F;
  float high_lo_hz = 0.0F;
  float high_hi_hz = 0.0F;
  float low_hz = 0.0F;
  float high_hz = 0.0F;
};

// The sixth line of a band table.
struct BandMarker {
  float first = 0.0F;
  float second = 0.0F;
};

// The program's named values, all singles, alive for the whole run.
struct NamedValues {
  float crystal_hz = 0.0F;
  BandValues band;
  BandMarker band_marker;
};

}  // namespace counttab::app
