// Sample catch-container tests: a bed of trays built from what each tray caught, and the records
// that several test files share. The describing fields keep a new record's values (170 mm trays,
// 16 minutes, 1 m apart each way, no names, 12 April 2005, the 3-D graph) unless a test sets them.
#pragma once

#include "CatchTest.h"

#include <array>
#include <cstddef>

namespace samples {

using Volumes = std::array<double, core::TrayFieldCount>;

// The 144 volume fields of a bed of `across` x `along` trays: tray (row, column) of the block,
// row 0 being row "a", holds volume(row, column) ml, and every field outside the block `outside` ml.
template <class Volume> Volumes blockVolumes(int across, int along, Volume volume, double outside = 0)
{
    Volumes volumes;
    volumes.fill(outside);
    for (int row = 0; row < along; ++row)
        for (int column = 0; column < across; ++column)
            volumes[std::size_t(core::fieldNumber(row, column) - 1)] = volume(row, column);
    return volumes;
}

// All 144 volume fields, those outside the block too: field k + 1 holds volume(k) ml.
template <class Volume> Volumes fieldVolumes(Volume volume)
{
    Volumes volumes;
    for (int k = 0; k < core::TrayFieldCount; ++k)
        volumes[std::size_t(k)] = volume(k);
    return volumes;
}

// A bed of `across` x `along` trays that all caught nothing.
inline core::CatchTest bed(int across, int along)
{
    core::CatchTest test;
    test.traysAcross = across;
    test.traysAlong = along;
    return test;
}

// A bed of `across` x `along` trays holding blockVolumes(across, along, volume, outside).
template <class Volume> core::CatchTest bed(int across, int along, Volume volume, double outside = 0)
{
    core::CatchTest test = bed(across, along);
    test.volumes = blockVolumes(across, along, volume, outside);
    return test;
}

// 5 x 5 trays holding 1..25 ml, row "a" first: CU 52, SCmin 13, SC5% 5.78, DUlq 28 and MAR 2.15
// at the initial tray and time (rate factor 0.165213). The low quarter is
// (1 + ... + 6 + 0.25 x 7) / 6.25 = 3.64 ml, 0.60137 mm/hr: 10 mm take 600 / 2.14777 = 279.4 -> 280
// and 600 / 0.60137 = 997.7 -> 998 minutes, and 100 x (13 / 3.64 - 1) = 257 % extra water.
// The fields outside the block hold `outside` ml, large enough to show if they counted.
inline core::CatchTest onePerTray(double outside = 700)
{
    const auto counting = [](int row, int column) { return row * 5 + column + 1; };
    return bed(5, 5, counting, outside);
}

// Published catch-can depths in tenths of a millimetre, as whole millilitres, tiled onto 8 x 8
// trays so that each appears four times: the low quarter is the 16 trays at 85, 87, 90 and 92.
// Rate factor 3.75 x 1000 / (85 x 85 x 3.141592654) = 0.165213; MAR 107.75 ml = 17.80 mm/hr, low
// quarter 88.5 ml = 14.62 mm/hr: 10 mm take 33.7 -> 34 and 41.04 -> 42 minutes, and
// 100 x (107.75 / 88.5 - 1) = 21.75 % extra water. The fields outside the block hold `outside` ml,
// which must not count.
inline core::CatchTest publishedCansTiled(double outside = 700)
{
    static constexpr double Cans[16] = {120, 115, 108, 92, 123, 119, 101, 87,
                                        121, 117, 105, 90, 122, 116, 103, 85};
    const auto tiled = [](int row, int column) { return Cans[(row % 4) * 4 + column % 4]; };
    return bed(8, 8, tiled, outside);
}

}  // namespace samples
