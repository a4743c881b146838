#pragma once
// The name-list format of vocab 997 (selector names) and vocab 999 (kernel names): a word m
// (the highest index), m + 1 offsets, and at each offset a length word followed by that many
// characters. The reader follows the offsets wherever they point; the writer lays the names
// out in index order straight after the offset table.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/base/Result.h"

namespace wf {

/// Most names a list can hold (the count is stored as count - 1 in 16 bits).
inline constexpr std::size_t kMaxNameListCount = 0xFFFF;

/// The names read from a name list, and whether the whole list read.
struct NameListRead {
    std::vector<std::string> names;  ///< every name read before a failure
    Result result;
};

/// Reads a name list. A count word of 0xFFFF gives no names. A name is cut at its first zero
/// byte. The first read that leaves the data stops the list and fails it; the names read
/// before it are kept.
NameListRead ReadNameList(std::span<const std::uint8_t> data);

/// The bytes of a name list; empty for no names. Fails for more than kMaxNameListCount names
/// or names that do not fit in 16-bit offsets.
Valued<std::vector<std::uint8_t>> WriteNameList(const std::vector<std::string>& names);

}  // namespace wf
