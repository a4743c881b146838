#pragma once
// The checks made before a resource is saved: the number and package a user chooses (the save
// dialog's rules and texts) and the size an editor's resource serialises to.

#include <cstddef>
#include <optional>
#include <string>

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
/// The problem with a chosen number and package (the number is checked first), or nothing.
std::optional<std::string> CheckSaveChoice(long number, long package);
/// "Resources can't be bigger than 65519 bytes.  This resource is %d bytes." for a size of
/// 65520 or more, else nothing.
std::optional<std::string> CheckResourceSizeForSave(std::size_t size);

}  // namespace wf
