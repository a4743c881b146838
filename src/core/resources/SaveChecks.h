#pragma once
// The checks made before a resource is saved: the number and package a user chooses (the save
// dialog's rules and texts). The size limit is checked by ResourceSizeCheck.h.

#include <cstddef>

#include "core/base/Result.h"

namespace wf {

/// Shown when the chosen resource number is not 0..999.
inline constexpr const char* kBadResourceNumberMessage =
    "Please specify a resource number between 0 and 999";
/// Shown when the chosen package number is not 1..63.
inline constexpr const char* kBadPackageNumberMessage =
    "Please specify a package number between 1 and 63.  Unless this is being distributed on "
    "floppy disks, use 1.";

/// The package the save dialog proposes: clamped to 1..63 (-1 shows as 1).
int ProposedPackage(int package);
/// The number the save dialog proposes: clamped to 0..999.
int ProposedNumber(int number);
/// Fails with the problem of a chosen number and package (the number is checked first).
Result CheckSaveChoice(long number, long package);

}  // namespace wf
