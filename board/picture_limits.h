#pragma once
// The largest picture the cut takes, on any table: a larger picture is refused before the cut, since its
// pieces would take gigabytes.

namespace GAME {

constexpr int kMaxPictureSide = 4096;

}  // namespace GAME
